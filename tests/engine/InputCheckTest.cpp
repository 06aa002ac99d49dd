// The refusals that open a job: each shows its own message, ends the job with
// -1 and creates nothing.
#include <gtest/gtest.h>

#include "support/RecordFiles.h"
#include "support/ScriptedJob.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// Valid contents for the name cases, so that the name alone is refused, and the base that several
// content cases spoil by adding bytes.
const std::string kValidAccess = AccessFile({{"2013-05-21 14:30:00", "1", "A"}});

// Counts direct entries only, not those in subfolders. The folder must exist, or the iterator
// throws.
size_t EntriesIn(const fs::path& folder) {
  return static_cast<size_t>(
      std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// The file written and the file asked for are separate fields, so a case can ask for a file that
// is not there.
struct RecordCase {
  const char* label;  // the case's name
  const char* name;   // file name written in the input folder ("" writes none)
  std::string contents;
  const char* field;  // text of the record file field, relative to the input folder
  int message;
};

// GoogleTest finds this overload by the parameter's type and uses it in its messages; without it a
// failing case would be printed as raw bytes.
void PrintTo(const RecordCase& c, std::ostream* out) {
  *out << '"' << c.field << "\" gives " << c.message;
}

// "Message10_LowerCase": the message, then the case's own label, so that no
// name moves when a case is added.
std::string CaseName(const ::testing::TestParamInfo<RecordCase>& info) {
  // GoogleTest wants these names unique within a suite and made of letters, digits and
  // underscores, so a label must hold no blank, dot or hyphen.
  return "Message" + std::to_string(info.param.message) + "_" + info.param.label;
}

class RecordFileRefusal : public ::testing::TestWithParam<RecordCase> {};

// Each language gets a fresh folder, so nothing from the first run can influence the second.
TEST_P(RecordFileRefusal, ShowsItsMessageAndCreatesNothing) {
  const RecordCase& c = GetParam();
  for (int language : {LANG_ENGLISH, LANG_JAPANESE}) {
    TempDir dir;
    fs::create_directories(dir / "in");
    fs::create_directories(dir / "out");
    if (*c.name) WriteFile(dir / "in" / c.name, c.contents);
    ScriptedJob job(language);
    // An empty field must stay empty: joined to the folder it would become the path of "in" and
    // test another refusal than message 9.
    const std::string field = *c.field ? (dir / "in" / c.field).string() : "";
    EXPECT_EQ(job.Run(U16(field), U16((dir / "out").string())), JobResult::Failed);
    EXPECT_EQ(job.Boxes(),
              (std::vector<std::string>{"box " + std::to_string(c.message) + " error"}));
    EXPECT_EQ(job.events.back(), "done -1");
    EXPECT_EQ(EntriesIn(dir / "out"), 0u);
  }
}

// The name is checked before the file is looked for: a wrong name gives 10 although the file
// exists and is valid, and 11 needs a right name with no file behind it.
INSTANTIATE_TEST_SUITE_P(
    Names, RecordFileRefusal,
    ::testing::Values(
        RecordCase{"NoField", "", "", "", 9},
        RecordCase{"LowerCase", "time0001.txt", kValidAccess, "time0001.txt", 10},
        RecordCase{"ThreeDigits", "TIME001.TXT", kValidAccess, "TIME001.TXT", 10},
        RecordCase{"FiveDigits", "TIME00001.TXT", kValidAccess, "TIME00001.TXT", 10},
        RecordCase{"LetterInNumber", "TIME0A01.TXT", kValidAccess, "TIME0A01.TXT", 10},
        RecordCase{"MoreExtension", "TIME0001.TXT.bak", kValidAccess, "TIME0001.TXT.bak", 10},
        RecordCase{"OtherPrefix", "DATA0001.TXT", kValidAccess, "DATA0001.TXT", 10},
        RecordCase{"Missing", "", "", "TIME0001.TXT", 11}),
    CaseName);

// All names here are valid, so the contents decide. Empty contents and those with a NUL or a 0x1A
// at the places shown give 13; a wrong opening, or a line end after otherwise valid contents,
// gives 14.
INSTANTIATE_TEST_SUITE_P(
    Contents, RecordFileRefusal,
    ::testing::Values(
        RecordCase{"Empty", "TIME0001.TXT", "", "TIME0001.TXT", 13},
        RecordCase{"EndOfFileByteAtEnd", "TIME0001.TXT", kValidAccess + "\x1A", "TIME0001.TXT", 13},
        RecordCase{"NulFirst", "TIME0001.TXT", std::string("\0abc)", 5), "TIME0001.TXT", 13},
        RecordCase{"NulAfterFirstLine", "TIME0001.TXT", AccessFile({}) + std::string(1, '\0'),
                   "TIME0001.TXT", 13},
        RecordCase{"LineEndAtEnd", "TIME0001.TXT", kValidAccess + "\r\n", "TIME0001.TXT", 14},
        RecordCase{"ByteOrderMark", "TIME0001.TXT", "\xEF\xBB\xBF" + kValidAccess, "TIME0001.TXT",
                   14},
        RecordCase{"NotSuccess", "TIME0001.TXT", "Return(result=\"failure\" total=\"1\"\n)",
                   "TIME0001.TXT", 14},
        RecordCase{"LeadingBlank", "TIME0001.TXT", " Return(result=\"success\"\n)", "TIME0001.TXT",
                   14}),
    CaseName);

TEST(RecordFileCheck, AFolderWithARecordFileNameCannotBeOpened) {
  TempDir dir;
  // The folder has a valid name and exists, so the job gets past messages 10 and 11 and fails at
  // opening it.
  fs::create_directories(dir / "TIME0001.TXT");
  ScriptedJob job;
  EXPECT_EQ(job.Run(U16((dir / "TIME0001.TXT").string()), dir.u16()), JobResult::Failed);
  EXPECT_EQ(job.Boxes(), (std::vector<std::string>{"box 12 error"}));
}

TEST(RecordFileCheck, AnExtensionThatBeginsWithTxtPasses) {
  TempDir dir;
  // An empty USER file is a valid job and still makes UserList.txt, whereas an empty TIME file is
  // refused with 13. Later tests use one as the cheapest job that completes.
  WriteFile(dir / "USER0001.TXTX", "");
  ScriptedJob job;
  EXPECT_EQ(job.Run(U16((dir / "USER0001.TXTX").string()), dir.u16()), JobResult::Completed);
  EXPECT_TRUE(fs::exists(dir / "USER0001" / "UserList.txt"));
}

TEST(RecordFileCheck, ARecordFilePathTooLongIsAWrongName) {
  TempDir dir;
  // The last part of the path is a valid name, so it is the length that turns the answer into 10,
  // where a missing file would give 11.
  const std::string longName(300, 'a');
  ScriptedJob job;
  EXPECT_EQ(job.Run(U16(dir.str() + "/" + longName + "/TIME0001.TXT"), dir.u16()),
            JobResult::Failed);
  EXPECT_EQ(job.Boxes(), (std::vector<std::string>{"box 10 error"}));
}

TEST(SaveFolderCheck, Refusals) {
  TempDir dir;
  WriteFile(dir / "USER0001.TXT", "");
  WriteFile(dir / "plain", "");
  const std::u16string record = U16((dir / "USER0001.TXT").string());
  struct Case {
    std::string field;
    int message;
  };
  // Just the empty field has its own message. A missing folder, a plain file and a path too long
  // to exist all count as no folder.
  const Case cases[] = {
      {"", 15},
      {(dir / "missing").string(), 16},
      {(dir / "plain").string(), 16},
      {dir.str() + "/" + std::string(300, 'x'), 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    ScriptedJob job;
    EXPECT_EQ(job.Run(record, U16(c.field)), JobResult::Failed);
    EXPECT_EQ(job.Boxes(),
              (std::vector<std::string>{"box " + std::to_string(c.message) + " error"}));
  }
}

// The checks stop at the first refusal, and the record file comes first; message 15 for the empty
// save folder must not follow.
TEST(SaveFolderCheck, BothFieldsEmptyShowOnlyTheRecordFileMessage) {
  ScriptedJob job;
  EXPECT_EQ(job.Run(u"", u""), JobResult::Failed);
  EXPECT_EQ(job.events, (std::vector<std::string>{"box 9 error", "done -1"}));
}

// The save folder's full path plus the 8-character base name must stay below 250.
TEST(JobPath, LengthLimitAt250) {
  TempDir dir;
  WriteFile(dir / "USER0001.TXT", "");
  const std::u16string record = U16((dir / "USER0001.TXT").string());
  // 241 + 8 = 249 is the longest that passes; 242 + 8 = 250 is refused.
  for (size_t length : {241u, 242u}) {
    SCOPED_TRACE(length);
    // Pad the last component so the full path has exactly this many characters.
    fs::path folder = dir.path();
    while (folder.string().size() + 1 + 100 < length) folder /= std::string(100, 'd');
    // The loop leaves at most 100 characters for this last part, well within the limit for one
    // name. From a 20-character folder to 241: two parts of 100 bring it to 222, and 241 - 222 - 1
    // = 18 letters fill the rest.
    folder /= std::string(length - folder.string().size() - 1, 'e');
    fs::create_directories(folder);
    ASSERT_EQ(folder.string().size(), length);
    ScriptedJob job;
    const JobResult result = job.Run(record, U16(folder.string()));
    if (length == 241) {
      EXPECT_EQ(result, JobResult::Completed);
    } else {
      EXPECT_EQ(result, JobResult::Failed);
      EXPECT_EQ(job.Boxes(), (std::vector<std::string>{"box 20 error"}));
      // The refusal comes before the job makes its folder, so the save folder stays empty.
      EXPECT_EQ(EntriesIn(folder), 0u);
    }
  }
}

// Folders made after the job was named, before it makes its own, are
// another job's: making the folder is what takes a name.
TEST(JobFolder, NamesTakeTheFirstFreeCounter) {
  // existing folders are there before the job starts; madeMeanwhile ones appear while it runs.
  struct Case {
    std::vector<std::string> existing;
    std::string expected;
    std::vector<std::string> madeMeanwhile = {};
  };
  // In the sixth case the job is first named USER0001-(1). That folder and USER0001-(2) then
  // appear, so making either fails and the job moves on to USER0001-(3).
  const Case cases[] = {
      {{}, "USER0001"},
      {{"USER0001"}, "USER0001-(1)"},
      {{"USER0001", "USER0001-(1)"}, "USER0001-(2)"},
      {{"USER0001-(1)"}, "USER0001"},
      {{}, "USER0001-(1)", {"USER0001"}},
      {{"USER0001"}, "USER0001-(3)", {"USER0001-(1)", "USER0001-(2)"}},
      {{"USER0001-(1)"}, "USER0001-(2)", {"USER0001"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFile(dir / "USER0001.TXT", "");
    fs::create_directories(dir / "out");
    for (const std::string& name : c.existing) fs::create_directories(dir / "out" / name);
    ScriptedJob job;
    // The callback runs inside the job, at status 36, when the name is chosen but the folder not
    // yet made. Made any earlier, these folders would be no different from the existing ones.
    job.onEvent = [&](const std::string& event) {
      if (event != "status 36") return;
      for (const std::string& name : c.madeMeanwhile) fs::create_directories(dir / "out" / name);
    };
    ASSERT_EQ(job.Run(U16((dir / "USER0001.TXT").string()), U16((dir / "out").string())),
              JobResult::Completed);
    EXPECT_TRUE(fs::exists(dir / "out" / c.expected / "UserList.txt")) << c.expected;
    // The job must not have written into a folder it did not make itself.
    for (const std::string& name : c.madeMeanwhile) EXPECT_TRUE(fs::is_empty(dir / "out" / name));
  }
}

// Relative texts are made full against the job's current folder, which a
// finished conversion leaves in the save folder.
TEST(JobFolder, RelativePathsFollowTheJobsCurrentFolder) {
  TempDir dir;
  WriteFile(dir / "USER0001.TXT", "");
  ScriptedJob job;
  job.SetCurrentFolder(dir.u16());
  ASSERT_EQ(job.Run(u"USER0001.TXT", u"."), JobResult::Completed);
  // The same relative name is found again because the first run left the current folder at its
  // save folder, which here is also where the record file lies. "./" means the same folder as ".",
  // so this job takes the next counter.
  ASSERT_EQ(job.Run(u"USER0001.TXT", u"./"), JobResult::Completed);
  EXPECT_TRUE(fs::exists(dir / "USER0001" / "UserList.txt"));
  EXPECT_TRUE(fs::exists(dir / "USER0001-(1)" / "UserList.txt"));
}

}  // namespace
