// The attendance book's parts that the reference test reaches only through
// whole jobs: the cut into periods at the edges of its rules, the late-night
// part across days, the forms of durations, the spill's order over many
// runs, and a job that stops leaving neither spill behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/Utf.h"
#include "support/AccessJob.h"
#include "support/RecordFiles.h"
#include "views/AttendanceCsv.h"
#include "views/AttendancePeriods.h"
#include "views/AttendanceSpill.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

struct Cut {
  int gapHours;
  std::vector<std::string> passages;  // one person's, oldest first, twelve digits
  // Each period oldest first: first, last, counted passages.
  std::vector<std::tuple<std::string, std::string, long long>> periods;
};

std::vector<std::tuple<std::string, std::string, long long>> Periods(const Cut& cut) {
  std::vector<std::tuple<std::string, std::string, long long>> periods;
  views::PeriodBuilder builder(cut.gapHours, [&](const views::Period& period) {
    periods.emplace_back(period.first, period.last, period.passages);
    return true;
  });
  for (auto passage = cut.passages.rbegin(); passage != cut.passages.rend(); ++passage) {
    EXPECT_TRUE(builder.Add("7", "Name", *passage));
  }
  EXPECT_TRUE(builder.Finish());
  std::reverse(periods.begin(), periods.end());
  return periods;
}

TEST(AttendancePeriods, CutAtTheGapAndCountNoDoubleReading) {
  const std::vector<Cut> cuts = {
      // Exactly the gap starts a period; a second less does not.
      {6,
       {"130501080000", "130501140000"},
       {{"130501080000", "130501080000", 1}, {"130501140000", "130501140000", 1}}},
      {6, {"130501080000", "130501135959"}, {{"130501080000", "130501135959", 2}}},
      // A night shift across a month's end stays one period.
      {6, {"130131215000", "130201021000", "130201061000"}, {{"130131215000", "130201061000", 3}}},
      // 59 seconds is a double reading, 60 is not; one after a double
      // reading is measured from it, counted or not.
      {6,
       {"130501080000", "130501080059", "130501080159", "130501080258"},
       {{"130501080000", "130501080258", 2}}},
      {6,
       {"130501080000", "130501080059", "130501080100", "130501080159", "130501080258"},
       {{"130501080000", "130501080258", 1}}},
      {6, {"130501080000", "130501080100"}, {{"130501080000", "130501080100", 2}}},
      // The widest gap joins a day and the next one's morning.
      {24, {"130501080000", "130502075959"}, {{"130501080000", "130502075959", 2}}},
      {1,
       {"130501080000", "130501090000"},
       {{"130501080000", "130501080000", 1}, {"130501090000", "130501090000", 1}}},
  };
  for (const Cut& cut : cuts) {
    EXPECT_EQ(Periods(cut), cut.periods) << cut.passages.front() << " gap " << cut.gapHours;
  }
}

TEST(AttendancePeriods, APersonsPeriodsEndWhereTheNextPersonBegins) {
  std::vector<std::string> seen;
  views::PeriodBuilder builder(6, [&](const views::Period& period) {
    seen.push_back(std::string(period.id) + " " + period.first + " " + std::string(period.name));
    return true;
  });
  // By person, newest first, as the people spill gives them; the name is
  // the one of each period's first passage.
  EXPECT_TRUE(builder.Add("A", "later", "130501170000"));
  EXPECT_TRUE(builder.Add("A", "first", "130501080000"));
  EXPECT_TRUE(builder.Add("a", "other", "130501170000"));
  EXPECT_TRUE(builder.Finish());
  EXPECT_EQ(seen, (std::vector<std::string>{"A 130501170000 later", "A 130501080000 first",
                                            "a 130501170000 other"}));
}

TEST(AttendancePeriods, LateNightIsThePartBetween22And5OfAnyDay) {
  struct Case {
    const char* first;
    const char* last;
    long long seconds;
  };
  const Case cases[] = {
      {"130501080000", "130501170000", 0},
      {"130501215000", "130502061000", 7LL * 3600},
      {"130501230000", "130501233000", 1800},
      {"130502043000", "130502053000", 1800},
      {"130501220000", "130501220000", 0},
      // Two nights in one long stay, across a year's end.
      {"131231200000", "140102010000", 7LL * 3600 + 3LL * 3600},
      {"130228230000", "130301010000", 2LL * 3600},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(views::LateNightSeconds(views::DigitsSeconds(c.first), views::DigitsSeconds(c.last)),
              c.seconds)
        << c.first << " " << c.last;
  }
}

TEST(AttendancePeriods, CalendarOfTheDigits) {
  EXPECT_EQ(views::Weekday("130101"), 2);  // a Tuesday
  EXPECT_EQ(views::Weekday("000101"), 6);
  EXPECT_EQ(views::Weekday("991231"), 4);
  EXPECT_EQ(views::DaysInMonth("1302"), 28);
  EXPECT_EQ(views::DaysInMonth("1602"), 29);
  EXPECT_EQ(views::DaysInMonth("0002"), 29);
  EXPECT_EQ(views::DaysInMonth("1312"), 31);
  EXPECT_EQ(views::DigitsSeconds("130301000000") - views::DigitsSeconds("130228235959"), 1);
}

TEST(AttendanceCsv, DurationsDropSecondsAndHoursRoundHalfUp) {
  struct Case {
    long long seconds;
    const char* clock;
    const char* hours;
  };
  const Case cases[] = {
      {0, "0:00", "0.00"},
      {17, "0:00", "0.00"},
      {18, "0:00", "0.01"},
      {59, "0:00", "0.02"},
      {3599, "0:59", "1.00"},
      {30762, "8:32", "8.55"},
      {176LL * 3600 + 1830, "176:30", "176.51"},
      {20LL * 3600, "20:00", "20.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(views::ClockText(c.seconds), c.clock) << c.seconds;
    EXPECT_EQ(views::HoursText(c.seconds), c.hours) << c.seconds;
  }
}

TEST(AttendanceSpill, RowsComeByMonthKindAndOrderOverManyRuns) {
  TempDir dir;
  // Runs of a few rows each, so the merge has many to join.
  views::AttendanceSpill spill(300);
  ASSERT_TRUE(spill.Create(U16(dir.path().string())));
  const std::vector<std::string> ids = {"10", "9", "009", "0", "", "A", "a", "10 ", "\xE6\x97\xA5"};
  std::mt19937 random(33);
  std::vector<std::string> added;
  std::vector<views::Period> periods;
  for (int i = 0; i < 400; ++i) {
    views::Period period;
    period.id = ids[random() % ids.size()];
    period.name = "n";
    const int month = 1 + static_cast<int>(random() % 3);
    const int day = 1 + static_cast<int>(random() % 28);
    char digits[16];
    std::snprintf(digits, sizeof digits, "13%02d%02d%02d%02d00", month, day,
                  static_cast<int>(random() % 24), static_cast<int>(random() % 60));
    period.first = period.last = digits;
    const std::string key = period.first + std::string(period.id);
    if (std::find(added.begin(), added.end(), key) != added.end()) continue;
    added.push_back(key);
    ASSERT_TRUE(spill.AddPeriod(period));
  }
  ASSERT_TRUE(spill.StartReading());
  // Digit-only ids by number, then the text; the others by their bytes.
  auto rank = [](std::string_view id) {
    const bool digits = !id.empty() && id.find_first_not_of("0123456789") == std::string::npos;
    const std::string_view number =
        digits ? id.substr(std::min(id.find_first_not_of('0'), id.size())) : std::string_view();
    return std::make_tuple(!digits, number.size(), std::string(number), std::string(id));
  };
  views::AttendanceRow row;
  std::vector<std::tuple<std::string, char, std::string, decltype(rank("")), std::string>> got;
  while (spill.Next(row)) {
    const std::string first(row.first);
    const bool csv = row.kind == views::AttendanceKind::kCsv;
    got.emplace_back(std::string(row.month), static_cast<char>(row.kind),
                     csv ? first.substr(0, 6) : std::string(), rank(row.id),
                     csv ? first.substr(6) : first);
  }
  EXPECT_FALSE(spill.ReadFailed());
  EXPECT_EQ(got.size(), 2 * added.size());
  EXPECT_TRUE(std::is_sorted(got.begin(), got.end()));
  spill.Remove();
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

const std::vector<AccessRecord> kRecords = {
    {"2013-05-21 17:30:00", "1", "Sato"},
    {"2013-05-21 08:00:00", "1", "Sato"},
    {"2013-05-01 06:10:00", "2", "Suzuki"},
    {"2013-04-30 21:50:00", "2", "Suzuki"},
};

TEST(AttendanceBook, AStoppedJobLeavesNoSpillWithOrWithoutPeoplePages) {
  for (const bool pages : {false, true}) {
    for (const std::string stop : {"progress 50", "progress 75"}) {
      AccessJob files(AccessFile(kRecords));
      ScriptedJob job;
      job.options.writePages = pages;
      job.options.writeAttendance = true;
      bool converting = false;
      job.stopWhen = [&](const std::string& event) {
        converting = converting || event == "status 33";
        return converting && event == stop;
      };
      EXPECT_EQ(files.Run(job), JobResult::Stopped) << stop;
      for (const auto& entry : fs::recursive_directory_iterator(files.jobFolder)) {
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
      }
    }
  }
}

TEST(AttendanceBook, ANightShiftAcrossTheMonthsEndStaysOnItsFirstDay) {
  AccessJob files(AccessFile(kRecords));
  ScriptedJob job;
  job.options.writeAttendance = true;
  job.options.periodGapHours = 12;
  ASSERT_EQ(files.Run(job), JobResult::Completed);
  const std::string april = ReadFile(files.jobFolder / "201304" / "201304-attendance.csv");
  const std::string may = ReadFile(files.jobFolder / "201305" / "201305-attendance.csv");
  EXPECT_NE(april.find(",2,Suzuki,21:50:00,06:10:00,8:20,8.33,7:00,2,\r\n"), std::string::npos)
      << april;
  EXPECT_EQ(may.find("Suzuki"), std::string::npos) << may;
  EXPECT_NE(may.find(",1,Sato,08:00:00,17:30:00,9:30,9.50,0:00,2,\r\n"), std::string::npos) << may;
  // Nothing else of the views without them asked for.
  EXPECT_FALSE(fs::exists(files.jobFolder / "201305" / "201305.csv"));
  EXPECT_FALSE(fs::exists(files.jobFolder / "index.html"));
}

}  // namespace
