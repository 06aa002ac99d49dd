// korvel-convert with several record files: one job, and every line about
// a file names that file.
#include <gtest/gtest.h>

#include "support/JobOutput.h"
#include "support/Process.h"
#include "support/RecordFiles.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// An empty LC_ALL or LC_MESSAGES counts as unset, so LANG=C decides the locale, whatever the shell
// that runs the tests has set.
const std::vector<std::string> kEnglish = {"LC_ALL=", "LC_MESSAGES=", "LANG=C", "LANGUAGE="};

// Takes its arguments by value, so the program's path and --lang=en can be put in front of a copy:
// {"a", "out"} runs as korvel-convert --lang=en a out. The English texts below rely on that
// option.
ProcessResult Convert(std::vector<std::string> args) {
  args.insert(args.begin(), {KorvelConvertPath(), "--lang=en"});
  return RunProcess(args, kEnglish);
}

// Two records in January and one in February, so a merge has to fill more than one month. kMiddle
// has no fourth field, so records with and without one are both covered.
const AccessRecord kEarly = {"2014-01-10 08:00:00", "1", "Ann", "QUJD"};
const AccessRecord kMiddle = {"2014-01-20 08:00:00", "2", "Ben"};
const AccessRecord kLate = {"2014-02-03 08:00:00", "3", "Cho", "QUJE"};

TEST(KorvelConvertMerge, OverlappingExportsGiveOneJobFolder) {
  TempDir dir;
  fs::create_directories(dir / "door1");
  fs::create_directories(dir / "door2");
  fs::create_directories(dir / "out");
  WriteFile(dir / "door1" / "TIME0001.TXT", AccessFile({kEarly, kMiddle}));
  // Both folders hold a TIME0001.TXT, and kMiddle is in both files. The merge must keep it once: 2
  // + 2 records become 3.
  WriteFile(dir / "door2" / "TIME0001.TXT", AccessFile({kMiddle, kLate}));
  fs::create_directories(dir / "single");
  fs::create_directories(dir / "union");
  // The yardstick: the same three records, each once, in one file. The program converts it too, so
  // the test shows that a merge equals a single conversion, not that either is right by itself.
  WriteFile(dir / "union" / "TIME0001.TXT", AccessFile({kEarly, kMiddle, kLate}));

  const ProcessResult run =
      Convert({"--print-folder", (dir / "door1" / "TIME0001.TXT").string(),
               (dir / "door2" / "TIME0001.TXT").string(), (dir / "out").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  // Two inputs with the same name give that name and their number, TIME0001-x2; inputs with
  // different names give TIME0001-TIME0002, as a later test expects.
  EXPECT_EQ(run.out, (dir / "out" / "TIME0001-x2").string() + "\n");
  EXPECT_EQ(run.err, "");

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
  // States a total of 4 but holds one record, which brings up the count question; the file in good
  // states no such false total.
  WriteFile(shortCount, AccessFile({kLate}, 4));
  WriteFile(user, UserLine("1", "Ann", "face") + "\r\n");

  const ProcessResult mixed = Convert({good, user, (dir / "out").string()});
  EXPECT_EQ(mixed.status, 1);
  EXPECT_EQ(mixed.err, "korvel-convert: " + user +
                           ": Access record files and user files cannot be converted together.\n");

  // The file at fault comes second, so a program that just named its first argument would fail
  // here.
  const ProcessResult refused = Convert({"--no", good, shortCount, (dir / "out").string()});
  EXPECT_EQ(refused.status, 1);
  // rfind with position 0 can match only at the start, so this tests how the text begins; the
  // question's wording after the path stays free.
  EXPECT_EQ(refused.err.rfind("korvel-convert: " + shortCount + ":\n", 0), 0u) << refused.err;
  EXPECT_NE(refused.err.find("answered No (--no)."), std::string::npos) << refused.err;
  // Refusing one file refuses the whole job: the records of good are not written either.
  EXPECT_TRUE(fs::is_empty(dir / "out"));
}

// Each argument is one path, whatever quotes or spaces it holds: never
// joined into one text and split again.
TEST(KorvelConvertMerge, QuotesInsidePathsStayInTheirPaths) {
  TempDir dir;
  fs::create_directories(dir / "door\"1");
  // Put between quotes and joined with others, this name would read as two, one ending after a and
  // one starting at b.
  fs::create_directories(dir / "a\" \"b");
  fs::create_directories(dir / "out");
  WriteFile(dir / "door\"1" / "TIME0001.TXT", AccessFile({kEarly, kMiddle}));
  WriteFile(dir / "a\" \"b" / "TIME0002.TXT", AccessFile({kLate}));
  fs::create_directories(dir / "union");
  fs::create_directories(dir / "single");
  WriteFile(dir / "union" / "TIME0001.TXT", AccessFile({kEarly, kMiddle, kLate}));

  const ProcessResult run =
      Convert({"--print-folder", (dir / "door\"1" / "TIME0001.TXT").string(),
               (dir / "a\" \"b" / "TIME0002.TXT").string(), (dir / "out").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, (dir / "out" / "TIME0001-TIME0002").string() + "\n");
  const ProcessResult single =
      Convert({(dir / "union" / "TIME0001.TXT").string(), (dir / "single").string()});
  ASSERT_EQ(single.status, 0) << single.err;
  EXPECT_EQ(ReadTree(dir / "out" / "TIME0001-TIME0002"), ReadTree(dir / "single" / "TIME0001"));
}

// One real file whose path looks like a quoted list is one path: that file
// is converted (an extension that begins with .TXT passes the name check),
// never the two files the list would name.
TEST(KorvelConvertMerge, APathThatLooksLikeAListIsOnePath) {
  TempDir dir;
  // Three path components: the folder "a, the folder TIME0001.TXT" "b and the file TIME0002.TXT".
  // Joined by slashes they spell the text in given below.
  const fs::path tricky = dir / "\"a" / "TIME0001.TXT\" \"b" / "TIME0002.TXT\"";
  fs::create_directories(tricky.parent_path());
  WriteFile(tricky, AccessFile({kEarly}));
  for (const char* named : {"a/TIME0001.TXT", "b/TIME0002.TXT"}) {
    fs::create_directories((dir / named).parent_path());
    // The files the list would name do exist and hold another record, so converting them by
    // mistake would succeed but give a different tree.
    WriteFile(dir / named, AccessFile({kMiddle}));
  }
  fs::create_directories(dir / "out");

  const std::string given = "\"a/TIME0001.TXT\" \"b/TIME0002.TXT\"";
  // Given relative to the folder it is in, so the text begins with a quote.
  const ProcessResult run = RunProcess(
      {"env", "-C", dir.path().string(), KorvelConvertPath(), "--lang=en", given, "out"}, kEnglish);
  ASSERT_EQ(run.status, 0) << run.err;
  fs::create_directories(dir / "single");
  WriteFile(dir / "single" / "TIME0002.TXT", AccessFile({kEarly}));
  const ProcessResult single =
      Convert({(dir / "single" / "TIME0002.TXT").string(), (dir / "single").string()});
  ASSERT_EQ(single.status, 0) << single.err;
  // One job folder, of the one real file's record.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "out"), fs::directory_iterator()), 1);
  // The job folder is TIME0002, without the quote, because the quote belongs to the extension that
  // is dropped.
  EXPECT_EQ(ReadTree(dir / "out" / "TIME0002"), ReadTree(dir / "single" / "TIME0002"));
}

}  // namespace
