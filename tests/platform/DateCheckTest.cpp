/*
 * Checks IsValidRecordDate against a table of named twelve-digit strings, then against std::chrono
 * for the years 2000 to 2099. The table covers the edges of the fields, leap days and characters
 * that are not ASCII digits. The loop holds the time at 23:59:59 and varies year, month and day.
 */
#include "platform/DateCheck.h"

#include <chrono>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace {

using platform::IsValidRecordDate;

struct DateCase {
  const char* name;
  // A counted string, so that the Nul case can hold a zero unit; that case gives the length 12
  // itself, as a bare literal would end at the zero.
  std::u16string digits;  // YYMMDDhhmmss
  bool valid;
};

// DigitPlus0x100 holds U+0130, whose low byte is 0x30, the code of '0': a check that narrowed each
// unit to a byte would accept it.
const DateCase kDateCases[] = {
    {"FirstMoment", u"000101000000", true},
    {"LastMoment", u"991231235959", true},
    {"Ordinary", u"130521143000", true},
    {"LeapDay2000", u"000229120000", true},
    {"LeapDay2004", u"040229000000", true},
    {"LeapDay2096", u"960229235959", true},
    {"NoLeapDay2001", u"010229000000", false},
    {"NoLeapDay2099", u"990229000000", false},
    {"February30", u"000230000000", false},
    {"April31", u"130431000000", false},
    {"December31", u"131231000000", true},
    {"January32", u"130132000000", false},
    {"Month0", u"130021000000", false},
    {"Month13", u"131321000000", false},
    {"Day0", u"130500000000", false},
    {"Hour23", u"130521230000", true},
    {"Hour24", u"130521240000", false},
    {"Minute60", u"130521006000", false},
    {"Second60", u"130521000060", false},
    {"Letter", u"1305211430a0", false},
    {"Blank", u"13052114 000", false},
    {"Sign", u"+30521143000", false},
    {"Separator", u"13-521143000", false},
    {"Nul",
     std::u16string(u"1305211430\0"
                    u"0",
                    12),
     false},
    {"FullWidthDigit", u"1305211430\uFF100", false},
    {"ArabicIndicDigit", u"1305211430\u06600", false},
    {"SuperscriptTwoByte", u"1305211430\u00B20", false},
    {"HighByte", u"1305211430\u00B90", false},
    {"DigitPlus0x100", u"1305211430\u01300", false},
};

class DateCheckCases : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateCheckCases, AcceptsOnlyRealDatesInAsciiDigits) {
  // The check receives a bare pointer without a length, so a miscounted case has to stop here.
  ASSERT_EQ(GetParam().digits.size(), 12u);
  EXPECT_EQ(IsValidRecordDate(GetParam().digits.data()), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Cases, DateCheckCases, ::testing::ValuesIn(kDateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every day of the century, and the impossible ones around each month,
// against the standard library's calendar.
TEST(DateCheck, AgreesWithTheCalendarForTheWholeCentury) {
  using namespace std::chrono;
  for (int yy = 0; yy <= 99; ++yy) {
    for (unsigned mm = 0; mm <= 13; ++mm) {
      for (unsigned dd = 0; dd <= 32; ++dd) {
        char text[13];
        std::snprintf(text, sizeof text, "%02d%02u%02u235959", yy, mm, dd);
        const std::u16string digits(text, text + 12);
        // Out-of-range months and days can be stored, and ok() then refuses them: yy 1, mm 2, dd
        // 29 gives false because 2001 has no leap day.
        const bool real = year_month_day(year(2000 + yy), month(mm), day(dd)).ok();
        ASSERT_EQ(IsValidRecordDate(digits.data()), real) << text;
      }
    }
  }
}

}  // namespace
