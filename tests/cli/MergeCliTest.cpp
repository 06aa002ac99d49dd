// korvel-convert with several record files: one job, and every line about
// a file names that file.
#include <gtest/gtest.h>

#include "support/JobOutput.h"
#include "support/Process.h"
#include "support/RecordFiles.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

const std::vector<std::string> kEnglish = {"LC_ALL=", "LC_MESSAGES=", "LANG=C", "LANGUAGE="};

// Takes args by value so the program path and language option can be put in front of the caller's
// list; the save folder stays last.
ProcessResult Convert(std::vector<std::string> args) {
  args.insert(args.begin(), {KorvelConvertPath(), "--lang=en"});
  return RunProcess(args, kEnglish);
}

// Two January records and one in February, so a merged job spans two months. The middle one
// carries no photo data, and the other two carry different data.
const AccessRecord kEarly = {"2014-01-10 08:00:00", "1", "Ann", "QUJD"};
const AccessRecord kMiddle = {"2014-01-20 08:00:00", "2", "Ben"};
const AccessRecord kLate = {"2014-02-03 08:00:00", "3", "Cho", "QUJE"};

TEST(KorvelConvertMerge, OverlappingExportsGiveOneJobFolder) {
  TempDir dir;
  fs::create_directories(dir / "door1");
  fs::create_directories(dir / "door2");
  fs::create_directories(dir / "out");
  // kMiddle is in both exports, while the union file below holds it once: a merge that kept both
  // copies would make the trees differ.
  WriteFile(dir / "door1" / "TIME0001.TXT", AccessFile({kEarly, kMiddle}));
  WriteFile(dir / "door2" / "TIME0001.TXT", AccessFile({kMiddle, kLate}));
  fs::create_directories(dir / "single");
  fs::create_directories(dir / "union");
  WriteFile(dir / "union" / "TIME0001.TXT", AccessFile({kEarly, kMiddle, kLate}));

  const ProcessResult run =
      Convert({"--print-folder", (dir / "door1" / "TIME0001.TXT").string(),
               (dir / "door2" / "TIME0001.TXT").string(), (dir / "out").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, (dir / "out" / "TIME0001-x2").string() + "\n");
  EXPECT_EQ(run.err, "");

  // The expected tree comes from the program itself, run on one file with the same three records,
  // so no report text is fixed here.
  const ProcessResult single =
      Convert({(dir / "union" / "TIME0001.TXT").string(), (dir / "single").string()});
  ASSERT_EQ(single.status, 0) << single.err;
  EXPECT_EQ(ReadTree(dir / "out" / "TIME0001-x2"), ReadTree(dir / "single" / "TIME0001"));
}

TEST(KorvelConvertMerge, LinesNameTheFileConcerned) {
  TempDir dir;
  fs::create_directories(dir / "out");
  const std::string good = (dir / "TIME0001.TXT").string();
  const std::string shortCount = (dir / "TIME0002.TXT").string();
  const std::string user = (dir / "USER0001.TXT").string();
  WriteFile(good, AccessFile({kEarly}));
  // Declares 4 records but holds one, which raises the count question that --no answers below.
  WriteFile(shortCount, AccessFile({kLate}, 4));
  WriteFile(user, UserLine("1", "Ann", "face") + "\r\n");

  const ProcessResult mixed = Convert({good, user, (dir / "out").string()});
  EXPECT_EQ(mixed.status, 1);
  EXPECT_EQ(mixed.err, "korvel-convert: " + user +
                           ": Access record files and user files cannot be converted together.\n");

  // The good file goes first, so the message must name the second one to pass. rfind from position
  // 0 matches only at the start of the text.
  const ProcessResult refused = Convert({"--no", good, shortCount, (dir / "out").string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err.rfind("korvel-convert: " + shortCount + ":\n", 0), 0u) << refused.err;
  EXPECT_NE(refused.err.find("answered No (--no)."), std::string::npos) << refused.err;
  // Both runs were given this folder, so this covers the mixed run too.
  EXPECT_TRUE(fs::is_empty(dir / "out"));
}

}  // namespace
