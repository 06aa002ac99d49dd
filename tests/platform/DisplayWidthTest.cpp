/*
 * Runs one table of UTF-8 texts through both counting rules of DisplayWidth and compares each
 * result with its own expected column.
 */
#include "platform/DisplayWidth.h"

#include <gtest/gtest.h>

namespace {

using platform::DisplayWidth;
using platform::WideLetters;

struct WidthCase {
  const char* name;
  const char* text;  // UTF-8
  size_t eastAsian;  // a terminal's columns
  size_t fromU1000;  // a spreadsheet column's estimate
};

// The rules part on ｱ, € and 😀, which EastAsian counts as one column and FromU1000 as two: "5€" is
// 1 + 1 = 2 against 1 + 2 = 3. अ (U+0905) lies below U+1000 and counts one in both.
const WidthCase kWidthCases[] = {
    {"Ascii", "Reading records", 15, 15},
    {"Empty", "", 0, 0},
    {"Latin", "\xC3\xA9t\xC3\xA9", 3, 3},               // été
    {"Japanese", "\xE5\xB1\xA5\xE6\xAD\xB4", 4, 4},     // 履歴
    {"HalfwidthKatakana", "\xEF\xBD\xB1", 1, 2},        // ｱ
    {"Euro", "5\xE2\x82\xAC", 2, 3},                    // 5€: wide only in a cell
    {"BelowU1000", "\xE0\xA4\x85", 1, 1},               // अ
    {"BeyondTheBasicPlane", "\xF0\x9F\x98\x80", 1, 2},  // 😀
    {"FullwidthDigit", "\xEF\xBC\x91", 2, 2},           // １
};

TEST(DisplayWidth, EachRuleCountsAsItsReaderShows) {
  for (const WidthCase& c : kWidthCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DisplayWidth(c.text, WideLetters::EastAsian), c.eastAsian);
    EXPECT_EQ(DisplayWidth(c.text, WideLetters::FromU1000), c.fromU1000);
  }
}

}  // namespace
