// A user file converted into UserList.txt, end to end through the job.
#include <gtest/gtest.h>

#include "support/Cp932Words.h"
#include "support/RecordFiles.h"
#include "support/ScriptedJob.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// The rule is as wide as a table row: cells of 16, 16 and 20 characters plus two bars make 54. The
// expected rows below are padded to the same widths, so a changed cell width breaks them all.
const std::string kRule(54, '=');
const std::string kHeads = "     Method     |       ID       |        Name        ";

// Lays out one job in a temporary folder of its own. The members initialise in the order they are
// declared, so dir has to stay first and saveFolder ahead of jobFolder, which is built from it.
struct UserJob {
  TempDir dir;
  fs::path userFile = dir / "in" / "USER0001.TXT";
  fs::path saveFolder = dir / "out";
  // The job names its folder after the user file without the extension: USER0001.TXT gives
  // out/USER0001.
  fs::path jobFolder = saveFolder / "USER0001";

  // Creates the input and save folders but not jobFolder. Making that is the job's part, and
  // PlainFileInPlaceOfTheJobFolder needs the name still free.
  explicit UserJob(const std::string& contents) {
    fs::create_directories(userFile.parent_path());
    fs::create_directories(saveFolder);
    WriteFile(userFile, contents);
  }
  JobResult Run(ScriptedJob& job) {
    return job.Run(U16(userFile.string()), U16(saveFolder.string()));
  }
  std::string List() const { return ReadFile(jobFolder / "UserList.txt"); }
};

TEST(UserList, WorkedExampleInEnglishByteForByte) {
  // The closing parenthesis on the last line is not a user, so the count stays at 0001.
  UserJob fixture(UserLine("42", "Sato", "face") + "\r\n)");
  ScriptedJob job(LANG_ENGLISH);
  ASSERT_EQ(fixture.Run(job), JobResult::Completed);

  const std::string expected = "\r\n***** User List *****\r\n\r\nRegistration: 0001\r\n\r\n" +
                               kRule + "\r\n" + kHeads + "\r\n" + kRule + "\r\n" +
                               " Face           | 42             | Sato               \r\n" +
                               "\r\n";
  EXPECT_EQ(fixture.List(), expected);
  // The work file tmp.txt must be gone once the job has completed.
  EXPECT_FALSE(fs::exists(fixture.jobFolder / "tmp.txt"));
  // The whole sequence is compared, order included: the bar runs from 0 to 100 twice, once under
  // each status, and the closing box comes before the end is posted.
  EXPECT_EQ(job.events,
            (std::vector<std::string>{"status 35", "progress 0", "progress 100", "status 36",
                                      "progress 0", "progress 100", "box 38 info", "done 0"}));
}

TEST(UserList, WorkedExampleInJapaneseByteForByte) {
  UserJob fixture(UserLine("42", "Sato", "face") + "\n)");
  ScriptedJob job(LANG_JAPANESE);
  ASSERT_EQ(fixture.Run(job), JobResult::Completed);

  using namespace cp932;
  // Only the title, the count line and the method change with the language; the column heads stay
  // in English. The input ends its line with a bare newline here, yet the list still uses CR LF.
  const std::string expected = "\r\n*****  " + kUserIchiran + "  *****\r\n\r\n" + kTourokuKensuu +
                               ": 0001 " + kKen + "\r\n\r\n" + kRule + "\r\n" + kHeads + "\r\n" +
                               kRule + "\r\n " + kKaoNinshou +
                               "         | 42             | Sato               \r\n" + "\r\n";
  EXPECT_EQ(fixture.List(), expected);
  EXPECT_EQ(job.Boxes(), (std::vector<std::string>{"box 38 info"}));
}

// Which lines count and which method each user shows.
TEST(UserList, UserLinesAndTheirMethods) {
  // Seven of these lines count: users 1 to 6 and the last Return line. The one with a leading
  // blank, the one starting in lower case, the empty one and the closing parenthesis do not.
  const std::string file =
      UserLine("1", "NoMethodYet", "") + "\n" +        // blanks until a line names one
      UserLine("2", "CardFace", "card&face") + "\n" +  // not taken for "card"
      UserLine("3", "Inherits", "") + "\n" +           // keeps the method of user 2
      " " + UserLine("x", "LeadingBlank", "face") + "\n" +
      "return(result=\"success\" id=\"y\"\n" +  // letter case differs
      "\n" + UserLine("4", "Card", "card") + "\n" + UserLine("5", "NumFace", "num&face") + "\n" +
      UserLine("6", "CardPhoto", "card&photo") + "\n" +
      "Return(result=\"success\" check_type=\"face\"\n" +  // no id, no name
      ")";
  UserJob fixture(file);
  ScriptedJob job;
  ASSERT_EQ(fixture.Run(job), JobResult::Completed);

  const std::string list = fixture.List();
  const std::vector<std::string> lines = {
      "                | 1              | NoMethodYet        ",
      " Card and Face  | 2              | CardFace           ",
      " Card and Face  | 3              | Inherits           ",
      " Card           | 4              | Card               ",
      " ID and Face    | 5              | NumFace            ",
      " Card and Photo | 6              | CardPhoto          ",
      " Face           |                |                    ",
  };
  std::string body;
  for (const std::string& line : lines) body += line + "\r\n";
  EXPECT_NE(list.find("Registration: 0007\r\n"), std::string::npos);
  // The rule before the rows and the empty line after them are part of the search, so an extra,
  // missing or reordered row fails the test, not just a wrong one.
  EXPECT_NE(list.find(kRule + "\r\n" + body + "\r\n"), std::string::npos) << list;
}

TEST(UserList, AcceptsAnyBytesAndAnEmptyFile) {
  // Built with an explicit length below, because a string made from the pointer alone would end at
  // the NUL inside the id. The minus one drops only the terminator the compiler adds.
  static constexpr char kNulAndEof[] = "Return(result=\"success\" id=\"a\0b\" name=\"\x1A";
  const std::string hostile = std::string(kNulAndEof, sizeof kNulAndEof - 1) + "\r\n" +
                              std::string(100000, 'x') + "\n\xff\xfe";
  // An empty file, a lone 0x1A byte, and a mix with a NUL, a very long line and a last line
  // without a newline. Only completion and the presence of the count are checked, not its value.
  for (const std::string& contents : {std::string(), std::string("\x1A"), hostile}) {
    UserJob fixture(contents);
    ScriptedJob job;
    ASSERT_EQ(fixture.Run(job), JobResult::Completed);
    EXPECT_NE(fixture.List().find("Registration: "), std::string::npos);
  }
}

TEST(UserList, TenThousandUsersTakeFiveDigits) {
  std::string file;
  // The ids run from 0 to 9999, which makes 10000 users. The count is padded to at least four
  // digits, as in 0001, but must not be cut to four.
  for (int i = 0; i < 10000; ++i) file += UserLine(std::to_string(i), "N", "card") + "\n";
  UserJob fixture(file);
  ScriptedJob job;
  ASSERT_EQ(fixture.Run(job), JobResult::Completed);
  EXPECT_NE(fixture.List().find("Registration: 10000\r\n"), std::string::npos);
}

// A stop never shortens the user list; it turns the result into "stopped".
TEST(UserList, BreakAtEveryPoint) {
  struct Case {
    const char* stopAt;
    JobResult result;
    bool listWritten;
  };
  const Case cases[] = {
      {"status 35", JobResult::Stopped, true},      // during the free-space check
      {"status 36", JobResult::Stopped, true},      // while the list is written
      {"progress 100", JobResult::Stopped, true},   // after the free-space check's end
      {"box 38 info", JobResult::Completed, true},  // too late: the job has completed
  };
  // Each case gets a fresh fixture, since a list left by an earlier case would satisfy the check
  // that the file exists.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stopAt);
    UserJob fixture(UserLine("42", "Sato", "face") + "\n");
    ScriptedJob job;
    job.stopAt = c.stopAt;
    EXPECT_EQ(fixture.Run(job), c.result);
    EXPECT_EQ(fs::exists(fixture.jobFolder / "UserList.txt"), c.listWritten);
    // A stopped job still posts its end as the last event, carrying the numeric value of its
    // result.
    EXPECT_EQ(job.events.back(), "done " + std::to_string(static_cast<int>(c.result)));
    if (c.result == JobResult::Stopped) {
      // Box 38 announces completion, so a stopped job must not show it.
      EXPECT_TRUE(job.Only("box 38").empty());
    }
  }
}

TEST(UserList, PlainFileInPlaceOfTheJobFolder) {
  UserJob fixture(UserLine("1", "A", "face"));
  // The constructor left this name free, so the file takes the place where the job wants its
  // folder. The job has to fail with an error box and leave the file's contents as they were.
  WriteFile(fixture.jobFolder, "not a folder");
  ScriptedJob job;
  EXPECT_EQ(fixture.Run(job), JobResult::Failed);
  EXPECT_EQ(job.Boxes(), (std::vector<std::string>{"box 17 error"}));
  EXPECT_EQ(ReadFile(fixture.jobFolder), "not a folder");
}

}  // namespace
