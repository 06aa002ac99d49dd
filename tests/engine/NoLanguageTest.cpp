// A job whose language is missing, as the holder allows (no holder, or a
// holder without a language object): every text stays empty, so the reports
// hold none of a language's bytes, and the job still runs to its end.
#include <gtest/gtest.h>

#include "support/RecordFiles.h"
#include "support/ScriptedJob.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

struct Missing {
  const char* name;
  bool holder;  // a holder without a language, or none at all
};
void PrintTo(const Missing& missing, std::ostream* out) { *out << missing.name; }

class NoLanguage : public testing::TestWithParam<Missing> {};

TEST_P(NoLanguage, ReportsAreWrittenEmpty) {
  TempDir dir;
  fs::create_directories(dir / "out");
  WriteFile(dir / "TIME0001.TXT", AccessFile({{"2013-05-21 14:30:00", "1", "Sato", "QUJD"},
                                              {"2013-04-02 09:15:00", "2", "Ito"}}));
  WriteFile(dir / "USER0001.TXT", UserLine("42", "Sato", "face") + "\r\n)");
  ScriptedJob job;
  if (GetParam().holder) {
    job.Job().SetLanguage(std::make_unique<CLangHolder>());
  } else {
    job.Job().SetLanguage(nullptr);
  }

  ASSERT_EQ(job.Run(U16((dir / "TIME0001.TXT").string()), dir.u16() + u"/out"),
            JobResult::Completed);
  EXPECT_EQ(ReadFile(dir / "out" / "TIME0001" / "201305" / "201305.txt"), "");
  EXPECT_EQ(ReadFile(dir / "out" / "TIME0001" / "201304" / "201304.txt"), "");
  EXPECT_EQ(ReadFile(dir / "out" / "TIME0001" / "201305" / "Photo" / "20130521143000.jpg"), "ABC");
  EXPECT_FALSE(fs::exists(dir / "out" / "TIME0001" / "201305" / "tmp.txt"));

  ASSERT_EQ(job.Run(U16((dir / "USER0001.TXT").string()), dir.u16() + u"/out"),
            JobResult::Completed);
  EXPECT_EQ(ReadFile(dir / "out" / "USER0001" / "UserList.txt"), "");
  EXPECT_FALSE(fs::exists(dir / "out" / "USER0001" / "tmp.txt"));
}

INSTANTIATE_TEST_SUITE_P(Holders, NoLanguage,
                         testing::Values(Missing{"NoHolder", false},
                                         Missing{"HolderWithoutLanguage", true}),
                         [](const testing::TestParamInfo<Missing>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
