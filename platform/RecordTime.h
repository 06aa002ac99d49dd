// A record's time and its month, the two values every layer from the index
// to the views passes on. Both keep the record file's digits (the year
// without its century), so every name and text made from them is the
// digits as they were read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The month of a record: YYMM. Names and texts give it its century.
class MonthKey {
 public:
  MonthKey() = default;
  // From the first four digits of a time, YYMMDD...
  template <typename Unit>
  static MonthKey FromDigits(const Unit* digits) {
    MonthKey key;
    for (size_t i = 0; i < 4; ++i) key.m_Digits[i] = static_cast<char>(digits[i]);
    return key;
  }
  // From its name, 20YYMM.
  static MonthKey FromName(std::u16string_view name) { return FromDigits(name.data() + 2); }

  // 20YYMM: the month folder's and its files' stem.
  std::u16string Name() const;
  std::string NameText() const;  // the same in ASCII
  // 20YY-MM, as pages and charts show it.
  std::string Text() const;
  int Year() const;    // 2000 to 2099
  int Number() const;  // 1 to 12
  // 28 to 31; 31 for a number outside 1 to 12.
  int Days() const;
  // YYMM, as the attendance book's rows keep it.
  std::string_view Digits() const { return {m_Digits, 4}; }

  friend bool operator==(const MonthKey&, const MonthKey&) = default;
  friend bool operator<(const MonthKey& a, const MonthKey& b) { return a.Digits() < b.Digits(); }

 private:
  char m_Digits[4]{'0', '0', '0', '0'};
};

// A record's time: the twelve digits YYMMDDhhmmss of its time line. It
// orders as its digits do, oldest first.
class RecordTime {
 public:
  static constexpr size_t kDigits = 12;

  // Left as it is: the index holds millions and is grown with realloc.
  RecordTime() = default;
  template <typename Unit>
  static RecordTime FromDigits(const Unit* digits) {
    RecordTime time;
    for (size_t i = 0; i < kDigits; ++i) time.m_Digits[i] = static_cast<char16_t>(digits[i]);
    return time;
  }
  static RecordTime FromDigits(std::string_view digits) { return FromDigits(digits.data()); }

  // The twelve digits, not terminated.
  const char16_t* Digits() const { return m_Digits; }
  std::string DigitsText() const;  // the same in ASCII
  MonthKey Month() const { return MonthKey::FromDigits(m_Digits); }
  // The day of the month as its digits give it.
  int Day() const { return (m_Digits[4] - u'0') * 10 + (m_Digits[5] - u'0'); }

  // -1 when this time is older than other, 1 when newer, 0 when the same.
  // The index's sort spends its time here.
  int Compare(const RecordTime& other) const {
    for (size_t i = 0; i < kDigits; ++i) {
      if (m_Digits[i] != other.m_Digits[i]) return m_Digits[i] < other.m_Digits[i] ? -1 : 1;
    }
    return 0;
  }
  friend bool operator==(const RecordTime&, const RecordTime&) = default;
  friend bool operator<(const RecordTime& a, const RecordTime& b) { return a.Compare(b) < 0; }

 private:
  char16_t m_Digits[kDigits];
};

}  // namespace platform
