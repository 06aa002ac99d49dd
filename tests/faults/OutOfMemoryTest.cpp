// Memory that runs out where no step can say so itself (an allocation that
// throws) ends the job with message 22 and its end posted, never an abort;
// work prepared ahead goes as after any other failure. The host throws at a
// chosen event, as an allocation inside the job would.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "support/AccessJob.h"
#include "support/JobOutput.h"
#include "support/RecordFiles.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// Four months with a photo on most records, so months are prepared ahead.
std::string FourMonths() {
  std::vector<AccessRecord> records;
  for (int month = 4; month >= 1; --month) {
    for (int day = 20; day >= 1; --day) {
      const std::string time = "2013-0" + std::to_string(month) + "-" + (day < 10 ? "0" : "") +
                               std::to_string(day) + " 08:00:00";
      records.push_back({time, std::to_string(day), "N", day % 3 == 0 ? "" : "QUJD"});
    }
  }
  return AccessFile(records);
}

TEST(OutOfMemory, EndsTheJobWithMessage22AndLeavesNoWorkAhead) {
  struct Case {
    const char* what;
    const char* at;   // the event after which memory runs out
    bool converting;  // counted from the conversion step on
  };
  const Case cases[] = {
      {"while the record file is read", "progress 30", false},
      {"as the conversion begins", "status 33", true},
      {"in the second month", "progress 30", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AccessJob fixture(FourMonths());
    ScriptedJob job;
    job.options.monthsAhead = 2;
    bool thrown = false;
    bool converting = false;
    job.onEvent = [&](const std::string& event) {
      converting = converting || event == "status 33";
      if (!thrown && event == c.at && converting == c.converting) {
        thrown = true;
        throw std::bad_alloc();
      }
    };
    EXPECT_EQ(fixture.Run(job), JobResult::Failed);
    ASSERT_TRUE(thrown);
    EXPECT_EQ(job.Boxes(), std::vector<std::string>{"box 22 error"});
    EXPECT_EQ(job.events.back(), "done -1");
    EXPECT_EQ(job.messages.back().recordFile, U16(fixture.recordFile.string()));
    if (!fs::exists(fixture.jobFolder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(fixture.jobFolder)) {
      EXPECT_EQ(entry.path().string().find(".partial"), std::string::npos) << entry.path();
    }
  }
}

}  // namespace
