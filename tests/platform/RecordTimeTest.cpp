/*
 * Pins how RecordTime and MonthKey turn digit strings into ordered values. A twelve-digit time
 * yields its day and its month key, a six-digit name yields the same kind of key, and keys from
 * both sources must compare equal for the same month.
 */
#include "platform/RecordTime.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::MonthKey;
using platform::RecordTime;

RecordTime Time(const char* digits) { return RecordTime::FromDigits(std::string(digits)); }

TEST(RecordTime, KeepsItsDigitsAndOrdersAsThem) {
  const RecordTime time = Time("130521143000");
  EXPECT_EQ(std::u16string(time.Digits(), RecordTime::kDigits), u"130521143000");
  EXPECT_EQ(time.DigitsText(), "130521143000");
  EXPECT_EQ(time.Day(), 21);
  EXPECT_EQ(time.Month(), MonthKey::FromName(u"201305"));
  EXPECT_EQ(RecordTime::FromDigits(u"130521143000"), time);

  // Each digit counts, the last second too; newest last.
  std::vector<RecordTime> times = {Time("130521143001"), Time("121231235959"), Time("130521143000"),
                                   Time("130601000000")};
  std::sort(times.begin(), times.end());
  EXPECT_EQ(times, (std::vector<RecordTime>{Time("121231235959"), Time("130521143000"),
                                            Time("130521143001"), Time("130601000000")}));
}

struct MonthCase {
  const char16_t* name;  // 20YYMM
  const char* text;
  int year;
  int number;
  int days;
};

// February appears as a common year, as 2000, a leap year because 400 divides it, and as the leap
// year 2096.
const MonthCase kMonthCases[] = {
    {u"201304", "2013-04", 2013, 4, 30}, {u"201305", "2013-05", 2013, 5, 31},
    {u"201302", "2013-02", 2013, 2, 28}, {u"200002", "2000-02", 2000, 2, 29},
    {u"209602", "2096-02", 2096, 2, 29}, {u"201312", "2013-12", 2013, 12, 31},
    {u"201300", "2013-00", 2013, 0, 31},  // no month of the calendar: a full one
};

TEST(MonthKey, NamesTextAndCalendar) {
  for (const MonthCase& c : kMonthCases) {
    const MonthKey month = MonthKey::FromName(c.name);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(month.Name(), c.name);
    // Dropping the character at index 4 turns "2013-04" into "201304", so one text column serves
    // both forms.
    EXPECT_EQ(month.NameText(), std::string(c.text).erase(4, 1));
    EXPECT_EQ(month.Text(), c.text);
    EXPECT_EQ(month.Year(), c.year);
    EXPECT_EQ(month.Number(), c.number);
    EXPECT_EQ(month.Days(), c.days);
    // Digits() leaves out the century: "201304" gives "1304", the first four digits of a record
    // time in that month.
    EXPECT_EQ(month.Digits(), month.NameText().substr(2));
  }
  EXPECT_LT(MonthKey::FromName(u"201212"), MonthKey::FromName(u"201301"));
  // The last second of April and the first of May are one second apart, yet must fall under
  // different keys.
  EXPECT_EQ(Time("130430235959").Month(), MonthKey::FromName(u"201304"));
  EXPECT_NE(Time("130501000000").Month(), MonthKey::FromName(u"201304"));
}

}  // namespace
