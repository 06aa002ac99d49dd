/*
 * Turns the stored digits into names, texts and numbers without checking them: the month digits
 * 2402 give 202402, 2024-02 and 29 days.
 */
#include "platform/RecordTime.h"

namespace platform {

std::u16string MonthKey::Name() const {
  std::u16string name = u"20";
  for (const char digit : m_Digits) name += static_cast<char16_t>(digit);
  return name;
}

std::string MonthKey::NameText() const { return "20" + std::string(Digits()); }

std::string MonthKey::Text() const {
  const std::string name = NameText();
  return name.substr(0, 4) + "-" + name.substr(4);
}

int MonthKey::Year() const { return 2000 + (m_Digits[0] - '0') * 10 + (m_Digits[1] - '0'); }

int MonthKey::Number() const { return (m_Digits[2] - '0') * 10 + (m_Digits[3] - '0'); }

int MonthKey::Days() const {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int year = Year();
  const int number = Number();
  // Digits such as 00 or 13 get this far unchecked and would index outside kDays below.
  if (number < 1 || number > 12) return 31;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return kDays[number - 1] + (number == 2 && leap ? 1 : 0);
}

std::string RecordTime::DigitsText() const {
  std::string text;
  // Narrowing each unit to a char loses nothing as long as it is an ASCII digit.
  for (const char16_t digit : m_Digits) text += static_cast<char>(digit);
  return text;
}

}  // namespace platform
