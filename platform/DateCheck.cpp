/*
 * Checks a record's date in two steps: all twelve units must be digits, then the pairs must form a
 * real calendar date and time.
 */
#include "platform/DateCheck.h"

namespace platform {
namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool IsValidRecordDate(const char16_t digits[12]) {
  int value[12];
  // Stops at the first non-digit, so a shorter terminated string is not read past its NUL.
  for (int i = 0; i < 12; ++i) {
    // ASCII digits only: other scripts' digits would make names of non-digits.
    if (digits[i] < u'0' || digits[i] > u'9') return false;
    value[i] = digits[i] - u'0';
  }
  auto pair = [&](int at) { return value[at] * 10 + value[at + 1]; };
  const int year = 2000 + pair(0);
  const int month = pair(2);
  const int day = pair(4);
  // Must come before the day test, since DaysInMonth indexes its table with month - 1. For 230229
  // the month passes, but February 2023 has 28 days and the day fails.
  if (month < 1 || month > 12) return false;
  if (day < 1 || day > DaysInMonth(year, month)) return false;
  return pair(6) < 24 && pair(8) < 60 && pair(10) < 60;
}

}  // namespace platform
