// What the views hold per person goes to spill files once their tables are
// full. A job of many people under tiny limits, so that every table and
// spill overflows again and again, writes the same bytes as the same job
// held in memory; so does a day summary on its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/Utf.h"
#include "support/AccessJob.h"
#include "support/JobOutput.h"
#include "support/RecordFiles.h"
#include "views/DaySummary.h"
#include "views/SpillLimits.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// Limits so small that each table holds two entries and each run a row or two.
constexpr views::SpillLimits kTiny{64, 2};

// Ids that sort in each of the ways the views sort them: numbers with and
// without leading zeros, letters, CP932 text, bytes CP932 does not define
// (which read alike), an empty one.
const std::vector<std::string> kIds = {"7",
                                       "007",
                                       "10",
                                       "0",
                                       "A1",
                                       "a1",
                                       "\x93\xFA",
                                       std::string("\xFD") + "01",
                                       std::string("\xFE") + "01",
                                       std::string("\x80") + "01",
                                       "",
                                       "99999999999999999999"};
const std::vector<std::string> kNames = {"Sato", "Suzuki", "\x93\x63\x92\x86", "O'Neil", ""};

// Three months of records, several a day per person, some at the same
// second (the first name given stays), some with photos, a night shift
// across a month's end.
std::vector<AccessRecord> ManyPeople() {
  std::vector<AccessRecord> records;
  for (int i = 0; i < 360; ++i) {
    const int month = 3 + i % 3;
    const int day = 1 + (i * 7) % 28;
    const int hour = (i * 5) % 24;
    const int minute = i % 4 == 0 ? 0 : (i * 11) % 60;
    char time[32];
    std::snprintf(time, sizeof time, "2013-%02d-%02d %02d:%02d:00", month, day, hour, minute);
    AccessRecord record{time, kIds[static_cast<size_t>(i * 5 + i / 7) % kIds.size()],
                        kNames[static_cast<size_t>(i / 3) % kNames.size()]};
    if (i % 9 == 0) record.photo = "QUJD";
    records.push_back(record);
  }
  records.push_back({"2013-05-31 22:00:00", "7", "Sato"});
  records.push_back({"2013-06-01 06:00:00", "7", "Sato"});
  return records;
}

// The job's tree with every view; the index's time of conversion left out.
std::map<std::string, std::string> ConvertWithEveryView(const std::vector<AccessRecord>& records) {
  AccessJob files(AccessFile(records));
  ScriptedJob job;
  job.options.writeSpreadsheets = true;
  job.options.writePages = true;
  job.options.writeWorkbooks = true;
  job.options.writeAttendance = true;
  EXPECT_EQ(files.Run(job), JobResult::Completed);
  std::map<std::string, std::string> tree = ReadTree(files.jobFolder);
  std::string& index = tree["index.html"];
  index = std::regex_replace(index, std::regex("<time datetime=\"[^\"]*\">[^<]*</time>"), "");
  return tree;
}

TEST(SpilledViews, AJobOfManyPeopleWritesTheSameBytesSpilledAsInMemory) {
  const std::vector<AccessRecord> records = ManyPeople();
  const auto inMemory = ConvertWithEveryView(records);
  std::map<std::string, std::string> spilled;
  {
    const views::ScopedSpillLimitsForTesting tiny(kTiny);
    spilled = ConvertWithEveryView(records);
  }
  ASSERT_EQ(inMemory.size(), spilled.size());
  for (const auto& [path, bytes] : inMemory) {
    const auto other = spilled.find(path);
    ASSERT_NE(other, spilled.end()) << path;
    EXPECT_TRUE(other->second == bytes) << path << " differs";
  }
  // Nothing of a spill stays.
  for (const auto& [path, bytes] : spilled) EXPECT_NE(fs::path(path).filename().string()[0], '.');
}

// Rows of one person and day in several runs are summed; a tie keeps the
// name given first, and a day that comes back is one row.
TEST(SpilledViews, ADaySummarySpilledSumsWhatItsRunsHoldApart) {
  TempDir dir;
  const views::ScopedSpillLimitsForTesting tiny(kTiny);
  views::DaySummary inMemory;
  views::DaySummary spilled;
  spilled.SpillTo(platform::FromUtf8(dir.path().string()), u"days.spill");
  const std::pair<const char16_t*, const char*> records[] = {
      {u"130510120000", "First"}, {u"130511080000", "Other"}, {u"130510120000", "Second"},
      {u"130510090000", "Third"}, {u"130510130000", "Later"}, {u"130510070000", "Early"},
      {u"130511080000", "Again"}, {u"130509235959", "Eve"}};
  const std::string ids[] = {"1", "01", "2", "\xFD"};
  for (const std::string& id : ids) {
    for (const auto& [date, name] : records) {
      views::ViewRecord record;
      record.time = platform::RecordTime::FromDigits(date);
      record.id = id;
      record.name = name;
      ASSERT_TRUE(inMemory.Add(record));
      ASSERT_TRUE(spilled.Add(record));
    }
  }
  EXPECT_EQ(spilled.Text(views::ViewTexts{}), inMemory.Text(views::ViewTexts{}));
  spilled.Clear();
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
