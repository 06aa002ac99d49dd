// korvel-convert with a person at the terminal: the count question answered
// as people type, and the line that ends a job.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <regex>
#include <sstream>

#include "support/AccessJob.h"
#include "support/Process.h"
#include "support/RecordFiles.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// TERM=dumb keeps escape sequences out of the status line, so the tests can match plain text. The
// last test sets TERM=xterm instead, because it checks the clearing sequence.
const std::vector<std::string> kTerminal = {"LC_ALL=",   "LC_MESSAGES=", "LANG=C",
                                            "LANGUAGE=", "TERM=dumb",    "NO_COLOR="};

// Each answer typed line by line at the prompt ("\x04" is Ctrl-D, the end
// of input); the note that follows, if any, on standard error.
TEST(KorvelConvertAtATerminal, CountQuestionTakesTheAnswersPeopleType) {
  // One run of the program. Each string in typed answers one prompt, so their number is also the
  // number of prompts expected; yes decides both the exit status and whether a report must exist.
  struct Case {
    const char* name;
    const char* language;
    std::vector<std::string> typed;
    bool yes;
    std::string note;  // the last line on standard error, or empty
  };
  const std::string noAfterTries = "answered No: three answers were neither yes nor no.\n";
  // Full-width letters and any mix of case count as answers, but words that merely resemble yes,
  // such as "yeah" or "yess", do not. After a wrong answer the question is put again, and the
  // third wrong one ends as No. The end-of-input notes start with a line end because the cursor
  // still stands behind the prompt.
  const Case cases[] = {
      {"hai", "--lang=ja", {"はい\n"}, true, ""},
      {"full-width y", "--lang=ja", {"ｙ\n"}, true, ""},
      {"full-width YES", "--lang=en", {"ＹＥＳ\n"}, true, ""},
      {"upper case", "--lang=en", {"Yes\n"}, true, ""},
      {"iie", "--lang=ja", {"いいえ\n"}, false, ""},
      {"n", "--lang=en", {"n\n"}, false, ""},
      {"ok, then y", "--lang=en", {"ok\n", "y\n"}, true, ""},
      {"yeah is no yes", "--lang=en", {"yeah\n", "maybe\n", "yess\n"}, false, noAfterTries},
      {"end of input",
       "--lang=en",
       {"\x04"},
       false,
       "\nkorvel-convert: answered No: the input ended.\n"},
      {"end of input, Japanese",
       "--lang=ja",
       {"\x04"},
       false,
       "\nkorvel-convert: 入力が終わったため「いいえ」と答えました。\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One record under a stated total of 2: this mismatch is what makes the program ask.
    AccessJob fixture(AccessFile({{"2013-05-21 14:30:00", "1", "A"}}, 2));
    ChildProcess convert(
        {KorvelConvertPath(), c.language, fixture.recordFile.string(), fixture.saveFolder.string()},
        kTerminal, Streams::Terminal);
    const bool english = std::string(c.language) == "--lang=en";
    const std::string prompt = english ? "[y/N] " : "[y/N]（はい/いいえ） ";
    // Prompts answered so far. From the second on, the wait looks for "(no). [y/N] ", as the bare
    // prompt is already in the output from the first time.
    size_t prompts = 0;
    for (const std::string& typed : c.typed) {
      // Each prompt after the first follows the request to answer again.
      ASSERT_TRUE(convert.WaitForError(prompts == 0 ? prompt : "(no). " + prompt));
      convert.Type(typed);
      ++prompts;
    }
    EXPECT_EQ(convert.Wait(), c.yes ? 0 : 1);
    const std::string err = convert.Err();
    if (!c.note.empty()) {
      EXPECT_TRUE(err.ends_with(c.note)) << err;
    }
    // The text is English, which is enough because the cases with more than one answer all use
    // --lang=en. A Japanese one would need its own text here and in the wait above.
    if (c.typed.size() > 1) {
      EXPECT_NE(err.find("Please answer y (yes) or n (no). [y/N] "), std::string::npos) << err;
    }
    // The folder and report are named after the record's month, 2013-05. After a No, neither may
    // be there.
    EXPECT_EQ(fs::exists(fixture.jobFolder / "201305" / "201305.txt"), c.yes);
  }
}

// Ctrl-C at the question stops the job; it is no answer of the input's.
TEST(KorvelConvertAtATerminal, InterruptAtTheCountQuestionStopsTheJob) {
  AccessJob fixture(AccessFile({{"2013-05-21 14:30:00", "1", "A"}}, 2));
  ChildProcess convert(
      {KorvelConvertPath(), "--lang=en", fixture.recordFile.string(), fixture.saveFolder.string()},
      kTerminal, Streams::Terminal);
  // The signal must not be sent before the prompt is seen, or it would stop the program at some
  // earlier step.
  ASSERT_TRUE(convert.WaitForError("[y/N] "));
  kill(convert.pid(), SIGINT);
#if defined(__SANITIZE_THREAD__)
  // ThreadSanitizer now and then loses a signal that arrives as the program
  // starts to wait; a person would press Ctrl-C again.
  for (int again = 0; again < 5 && !convert.WaitForExit(2); ++again) kill(convert.pid(), SIGINT);
#endif
  // 130 is 128 plus SIGINT's number, 2, the status shells give for a program ended by Ctrl-C. A No
  // would end with 1.
  EXPECT_EQ(convert.Wait(), 130);
  EXPECT_TRUE(convert.Err().ends_with("[y/N] \nkorvel-convert: Stopped: nothing was written.\n"))
      << convert.Err();
  EXPECT_FALSE(fs::exists(fixture.jobFolder));
}

// What the tree holds: month folders with a report, record lines in the
// reports, photo files.
struct TreeFigures {
  long long months = 0;
  long long records = 0;
  long long photos = 0;
};

// Counts from the files on disk, independently of what the program reports, so that the summary
// can be held against the result.
TreeFigures CountTree(const fs::path& jobFolder) {
  TreeFigures figures;
  // Wants a single character between two spaces, then a bar, a date with time and another bar, as
  // in " x | 2014-01-10 08:00:00 |". Headings and other lines without a time in that place are not
  // counted.
  const std::regex recordLine(R"(^ . \| \d{4}-\d\d-\d\d \d\d:\d\d:\d\d \|)");
  for (const fs::directory_entry& month : fs::directory_iterator(jobFolder)) {
    const fs::path report = month.path() / (month.path().filename().string() + ".txt");
    // An entry is a month only if it holds a report of its own name, such as 201401/201401.txt.
    // For any other, its photos are not counted either.
    if (!fs::exists(report)) continue;
    ++figures.months;
    std::istringstream lines(ReadFile(report));
    for (std::string line; std::getline(lines, line);) {
      if (std::regex_search(line, recordLine)) ++figures.records;
    }
    // A month may have no Photo folder, and directory_iterator throws on a path that does not
    // exist.
    if (fs::exists(month.path() / "Photo")) {
      for ([[maybe_unused]] const auto& photo : fs::directory_iterator(month.path() / "Photo")) {
        ++figures.photos;
      }
    }
  }
  return figures;
}

// Builds the exact last line. tail goes inside the bracket, after the photos, so it has to bring
// its own comma: ", repeats left out: 2".
std::string Summary(const fs::path& jobFolder, const TreeFigures& tree, const std::string& tail) {
  return "korvel-convert: Written to " + jobFolder.string() +
         " (months: " + std::to_string(tree.months) + ", records: " + std::to_string(tree.records) +
         ", photos: " + std::to_string(tree.photos) + tail + ")\n";
}

// Four records over three months, January having two. All but kMiddle carry a fourth field, which
// is what gives a photo, so records and photos differ in number.
const AccessRecord kEarly = {"2014-01-10 08:00:00", "1", "Ann", "QUJD"};
const AccessRecord kMiddle = {"2014-01-20 08:00:00", "2", "Ben"};
const AccessRecord kLate = {"2014-02-03 08:00:00", "3", "Cho", "QUJE"};
const AccessRecord kLater = {"2014-03-03 08:00:00", "4", "Dan", "QUJF"};

// The summary's figures are the tree's, for one file and for a merge (where
// the repeats left out are counted too); standard output is as before.
TEST(KorvelConvertAtATerminal, SummaryGivesTheFiguresOfTheTree) {
  TempDir dir;
  for (const char* folder : {"one", "two", "out1", "out2"}) fs::create_directories(dir / folder);
  WriteFile(dir / "one" / "TIME0001.TXT", AccessFile({kEarly, kMiddle, kLate}));
  WriteFile(dir / "two" / "TIME0001.TXT", AccessFile({kMiddle, kLate, kLater}));
  struct Case {
    std::vector<std::string> records;
    fs::path save;
    fs::path jobFolder;
    // Written out by hand, so that a tree and a summary that are wrong in the same way still fail.
    TreeFigures expected;
    std::string tail;
  };
  // The first file has January and February, 3 records and 2 photos. The merge reads 3 + 3
  // records, of which kMiddle and kLate come twice: 6 - 2 = 4 are left, in 3 months, with the
  // photos of kEarly, kLate and kLater.
  const Case cases[] = {
      {{(dir / "one" / "TIME0001.TXT").string()},
       dir / "out1",
       dir / "out1" / "TIME0001",
       {2, 3, 2},
       ""},
      {{(dir / "one" / "TIME0001.TXT").string(), (dir / "two" / "TIME0001.TXT").string()},
       dir / "out2",
       dir / "out2" / "TIME0001-x2",
       {3, 4, 3},
       ", repeats left out: 2"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {KorvelConvertPath(), "--lang=en"};
    args.insert(args.end(), c.records.begin(), c.records.end());
    args.push_back(c.save.string());
    ChildProcess convert(args, kTerminal, Streams::ErrorTerminal);
    EXPECT_EQ(convert.Wait(), 0);
    const TreeFigures tree = CountTree(c.jobFolder);
    EXPECT_EQ(tree.months, c.expected.months);
    EXPECT_EQ(tree.records, c.expected.records);
    EXPECT_EQ(tree.photos, c.expected.photos);
    // Uses the figures counted on disk, not the expected ones, so the program's own line is tied
    // to what it wrote.
    EXPECT_TRUE(convert.Err().ends_with(Summary(c.jobFolder, tree, c.tail))) << convert.Err();
    EXPECT_EQ(convert.Out(), "Record data conversion was completed.\n");
  }
}

TEST(KorvelConvertAtATerminal, SummaryOfAUserFileInJapanese) {
  TempDir dir;
  WriteFile(dir / "USER0001.TXT",
            UserLine("1", "Sato", "face") + "\r\n" + UserLine("2", "Kato", "card") + "\r\n)");
  ChildProcess convert(
      {KorvelConvertPath(), "--lang=ja", (dir / "USER0001.TXT").string(), dir.str()}, kTerminal,
      Streams::ErrorTerminal);
  EXPECT_EQ(convert.Wait(), 0);
  // A user file has no months or photos to report; its summary gives only the number of users, one
  // for each of the two lines.
  EXPECT_TRUE(convert.Err().ends_with("korvel-convert: " + (dir / "USER0001").string() +
                                      " に書き出しました（ユーザー 2 人）\n"))
      << convert.Err();
  EXPECT_EQ(convert.Out(), "ユーザーデータの変換が終了しました。\n");
}

// Stopped while the records are read, before the job folder is made.
TEST(KorvelConvertAtATerminal, InterruptBeforeTheJobFolderSaysNothingWasWritten) {
  // 20000 records with 4000 characters each make about 80 MB, so that reading still goes on when
  // the signal arrives.
  std::vector<AccessRecord> records;
  for (int i = 0; i < 20000; ++i) {
    char time[32];
    // Spreads the times within valid ranges: i = 3661 gives 2013-05-02 13:01:01. Times do repeat
    // (0 and 1440 give the same one), but the second field is i itself, so no two records are
    // equal.
    std::snprintf(time, sizeof time, "2013-05-%02d %02d:%02d:%02d", 1 + i / 3600 % 28, i / 60 % 24,
                  i % 60, i % 60);
    records.push_back({time, std::to_string(i), "Name", std::string(4000, 'Q')});
  }
  // The stated total is the true number, so no count question comes between the reading and the
  // signal.
  AccessJob fixture(AccessFile(records, 20000));
  ChildProcess convert(
      ConvertCommand(fixture.recordFile, fixture.saveFolder),
      {"LC_ALL=", "LC_MESSAGES=", "LANG=C", "LANGUAGE=", "TERM=xterm", "NO_COLOR="},
      Streams::ErrorTerminal);
  // At 1% the reading has begun but is far from done. The number is padded to three places, hence
  // the three spaces.
  ASSERT_TRUE(convert.WaitForError("Record data is being read...   1%"));
  kill(convert.pid(), SIGINT);
  EXPECT_EQ(convert.Wait(), 130);
  // The status line is wiped first (return to the line's start, then erase to its end), so no rest
  // of it stays in front of the message.
  EXPECT_TRUE(convert.Err().ends_with("\r\033[Kkorvel-convert: Stopped: nothing was written.\n"))
      << convert.Err();
  EXPECT_FALSE(fs::exists(fixture.jobFolder));
  EXPECT_EQ(convert.Out(), "");
}

}  // namespace
