// Months prepared side by side ahead of the month step change nothing anyone
// can see: the same events and the same files as the serial path, for a
// whole job, a job stopped after every event, a photo text refused in a
// later month, and a later month's folder name taken while the job runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "faults/FaultJob.h"
#include "support/RecordFiles.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// Six months of twelve records each, newest first, a photo on all but
// every fourth; two records of one second in each month, so numbered
// names are made ahead too. refusedMonth's fifth photo has a text that is
// no photo (0 for none).
std::string SixMonths(int refusedMonth = 0) {
  std::vector<AccessRecord> records;
  for (int month = 6; month >= 1; --month) {
    for (int i = 0; i < 12; ++i) {
      const int day = 28 - i * 2;
      const std::string time = "2013-" + TwoDigits(month) + "-" + TwoDigits(day) +
                               " 08:" + TwoDigits(i == 1 ? 0 : 30) + ":00";
      std::string photo;
      if (i % 4 != 3) photo = i == 4 && month == refusedMonth ? "QUJ!" : "QUJD";
      records.push_back({time, std::to_string(month * 100 + i), "N" + std::to_string(i), photo});
    }
    // The same second as the month's first record.
    records.push_back({"2013-" + TwoDigits(month) + "-28 08:30:00", "9", "Twin", "QUJE"});
  }
  return AccessFile(records);
}

struct Run {
  int monthsAhead = 0;  // 0: the serial path
  size_t stopAfter = SIZE_MAX;
  std::function<void(const std::string&)> onEvent;
};

Run Ahead(int monthsAhead, size_t stopAfter = SIZE_MAX) {
  Run run;
  run.monthsAhead = monthsAhead;
  run.stopAfter = stopAfter;
  return run;
}

// One job; its events and the files it left.
std::string RunJob(const fs::path& record, const fs::path& save, const Run& run) {
  fs::create_directories(save);
  ScriptedJob job;
  if (run.monthsAhead == 0) {
    job.options.SetWriters(0);
  } else {
    job.options.monthsAhead = run.monthsAhead;
  }
  size_t seen = 0;
  job.stopWhen = [&](const std::string&) { return seen++ == run.stopAfter; };
  if (run.onEvent) job.onEvent = run.onEvent;
  JobOutcome outcome;
  outcome.result = job.Run(U16(record.string()), U16(save.string()));
  outcome.events = job.events;
  outcome.files = Snapshot(save);
  return Serialise(outcome);
}

class MonthsAheadTest : public testing::Test {
 protected:
  fs::path Record(const std::string& contents) {
    fs::path record = dir_ / ("in" + std::to_string(++inputs_)) / "TIME0001.TXT";
    fs::create_directories(record.parent_path());
    WriteFile(record, contents);
    return record;
  }
  fs::path Save(const std::string& name) { return dir_ / name; }

  TempDir dir_;
  int inputs_ = 0;
};

TEST_F(MonthsAheadTest, WholeJobsAreTheSerialJob) {
  const fs::path record = Record(SixMonths());
  const std::string serial = RunJob(record, Save("serial"), {});
  ASSERT_EQ(Parse(serial).result, JobResult::Completed);
  for (int ahead : {1, 3, 6}) {
    SCOPED_TRACE(ahead);
    EXPECT_EQ(RunJob(record, Save("ahead" + std::to_string(ahead)), Ahead(ahead)), serial);
  }
}

TEST_F(MonthsAheadTest, StopAtEveryEventLeavesTheSerialJob) {
  const fs::path record = Record(SixMonths());
  const size_t events = Parse(RunJob(record, Save("whole"), {})).events.size();
  for (size_t stop = 0; stop < events; ++stop) {
    SCOPED_TRACE("stopped after event " + std::to_string(stop));
    const std::string serial = RunJob(record, Save("s" + std::to_string(stop)), Ahead(0, stop));
    EXPECT_EQ(RunJob(record, Save("a" + std::to_string(stop)), Ahead(3, stop)), serial);
  }
}

TEST_F(MonthsAheadTest, APhotoRefusedInALaterMonthIsMetWhereTheSerialPathMeetsIt) {
  for (int month : {5, 2}) {
    SCOPED_TRACE("refused in month " + std::to_string(month));
    const fs::path record = Record(SixMonths(month));
    const std::string serial = RunJob(record, Save("rs" + std::to_string(month)), {});
    EXPECT_EQ(Parse(serial).result, JobResult::Failed);
    EXPECT_EQ(RunJob(record, Save("ra" + std::to_string(month)), Ahead(3)), serial);
  }
}

TEST_F(MonthsAheadTest, ALaterMonthsNameTakenFailsAsTheSerialPathFails) {
  const fs::path record = Record(SixMonths());
  // Taken once the month step has begun (at its first move of the bar),
  // while later months are prepared.
  const auto takeMarch = [](const fs::path& save) {
    return [save, converting = false](const std::string& event) mutable {
      converting = converting || event == "status 33";
      if (converting && event == "progress 1") {
        fs::create_directories(save / "TIME0001" / "201303");
      }
    };
  };
  const std::string serial = RunJob(record, Save("ts"), {0, SIZE_MAX, takeMarch(Save("ts"))});
  EXPECT_EQ(Parse(serial).result, JobResult::Failed);
  EXPECT_EQ(RunJob(record, Save("ta"), {3, SIZE_MAX, takeMarch(Save("ta"))}), serial);
}

}  // namespace
