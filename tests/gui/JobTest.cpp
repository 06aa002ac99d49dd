// Jobs started with OK in the real dialog: conversions that complete, every
// refusal's message, the count question, and a second start command.
#include <filesystem>

#include <gtest/gtest.h>

#include "gui/support/Expectations.h"
#include "gui/support/JobFiles.h"
#include "gui/support/JobSteps.h"
#include "gui/support/TestKorvelDlg.h"
#include "platform/Utf.h"
#include "ui/WxText.h"

namespace gui_test {
namespace {

// Runs whole jobs through the modal dialog and checks what each leaves behind: the boxes shown,
// the fields, the recorded results and the save folder. Each test first prepares input files and
// queues the steps to take once the dialog is up, because ShowModal blocks until the dialog ends;
// wxTEST_DIALOG then answers the boxes in the order listed, the language choice first. Completed
// jobs end the dialog with wxID_OK by themselves, whereas failed ones leave it open, so those
// tests also queue a cancel. Parameter tables supply the cases, and the function here turns a
// language into its position in that first choice, 0 for Japanese and 1 otherwise.
int LanguageIndex(int language) { return language == LANG_JAPANESE ? 0 : 1; }

// Once a job has ended and the dialog is idle again: checks the fields are
// as typed, then cancels the dialog.
void CancelWhenIdleAgain(TestKorvelDlg& dialog, const std::string& recordFile,
                         const std::string& saveFolder) {
  // Both halves are needed: before the job starts JobRunning() is already false, so without the
  // result check the cancel could come before any job had run.
  When([&dialog] { return !dialog.Results().empty() && !dialog.JobRunning(); },
       [&dialog, recordFile, saveFolder] {
         // The strings are captured by value because this step runs after the function has
         // returned; the dialog is held by reference and must outlive its ShowModal.
         EXPECT_TRUE(dialog.InIdleState());
         EXPECT_EQ(Utf8(dialog.RecordField()->GetValue()), recordFile);
         EXPECT_EQ(Utf8(dialog.FolderField()->GetValue()), saveFolder);
         dialog.Click(wxID_CANCEL);
       },
       "the job's end");
}

// One row of the completed-job table. The name becomes part of the test's name, so it must be
// unique in the table and made of letters and digits.
struct Conversion {
  const char* name;
  int language;
  const char* fileName;
  // A function rather than a string, so the content is built when the test runs, not when the
  // table is registered.
  std::string (*content)();
  int doneMessage;
  // Paths relative to the save folder that must exist afterwards. The list need not be complete:
  // the Japanese access record row leaves out the photo that the English one checks.
  std::vector<std::string> written;
};

class CompletedJob : public testing::TestWithParam<Conversion> {};

TEST_P(CompletedJob, ShowsTheCompletionOpensTheSaveFolderAsTypedAndEnds) {
  const Conversion& c = GetParam();
  JobFiles files;
  const std::string record = files.Input(c.fileName, c.content());
  TestKorvelDlg dialog;
  // Must come before ShowModal, which does not return until the dialog has ended.
  StartWhenShown(dialog, record, files.SaveFolderTyped());
  int result = 0;
  wxTEST_DIALOG(result = dialog.ShowModal(), ExpectLanguage(LanguageIndex(c.language)),
                ExpectMessage(CatalogueText(c.language, c.doneMessage), kInformationBox));
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Completed});
  // An assertion that stops the test, since the next line indexes the first entry.
  ASSERT_EQ(dialog.openedFolders.size(), 1u);
  EXPECT_EQ(Utf8(dialog.openedFolders[0]), files.SaveFolderTyped());
  for (const std::string& path : c.written) EXPECT_TRUE(files.Saved(path)) << path;
}

INSTANTIATE_TEST_SUITE_P(
    Files, CompletedJob,
    testing::Values(Conversion{"UserFileInEnglish",
                               LANG_ENGLISH,
                               "USER0001.TXT",
                               JobFiles::UserFile,
                               MSG_USER_DONE,
                               {"USER0001/UserList.txt"}},
                    Conversion{"UserFileInJapanese",
                               LANG_JAPANESE,
                               "USER0001.TXT",
                               JobFiles::UserFile,
                               MSG_USER_DONE,
                               {"USER0001/UserList.txt"}},
                    Conversion{"AccessRecordFileInEnglish",
                               LANG_ENGLISH,
                               "TIME0001.TXT",
                               JobFiles::AccessFile,
                               MSG_RECORD_DONE,
                               {"TIME0001/201305/201305.txt", "TIME0001/201304/201304.txt",
                                "TIME0001/201305/Photo/20130521143000.jpg"}},
                    Conversion{"AccessRecordFileInJapanese",
                               LANG_JAPANESE,
                               "TIME0001.TXT",
                               JobFiles::AccessFile,
                               MSG_RECORD_DONE,
                               {"TIME0001/201305/201305.txt", "TIME0001/201304/201304.txt"}}),
    [](const testing::TestParamInfo<Conversion>& info) { return std::string(info.param.name); });

// What each refusal shows; the dialog then returns to idle, fields unchanged.
enum class SaveFolder { kGiven, kEmpty, kMissing, kTooLong, kBlockedByAFile };

// One row of the refusal table. What is written to disk and what is typed are separate, so a case
// can name a file that is not there: MissingFile writes nothing but types TIME0002.TXT.
struct Refusal {
  const char* name;
  const char* recordName;  // written to the input folder unless empty
  std::string (*content)();
  const char* recordText;  // the record field: a name in the input folder, or empty
  SaveFolder saveFolder;
  int message;
};

std::string Nothing() { return {}; }
// Has the same shape as the content below, so the two differ only in the result and total values,
// yet each must lead to its own message.
std::string WrongFirstLine() { return "Return(result=\"failure\" total=\"1\"\r\n)"; }
std::string NoRecordsAnnounced() { return "Return(result=\"success\" total=\"0\"\r\n)"; }

// The save folder's text for a case, with what the case needs on disk.
std::string SaveFolderFor(SaveFolder kind, JobFiles& files) {
  namespace fs = std::filesystem;
  switch (kind) {
    case SaveFolder::kGiven: return files.SaveFolder();
    case SaveFolder::kEmpty: return {};
    case SaveFolder::kMissing: return files.SaveFolder() + "/missing";
    case SaveFolder::kTooLong: {
      // 242 characters: with the 8 of the base name the job path reaches 250.
      const std::string base = files.SaveFolder() + "/";
      // Pads with a single folder name: a base of 40 characters gets 202 d's, 242 in all. The base
      // must not exceed 242, because the unsigned subtraction would wrap round and the string
      // constructor would throw.
      const fs::path folder = base + std::string(242 - base.size(), 'd');
      fs::create_directory(folder);
      return folder.string();
    }
    // The blocking name has to match the record file's base name, so this kind only works in a row
    // that uses TIME0001.TXT.
    case SaveFolder::kBlockedByAFile:
      // A plain file where the job folder would be made.
      testing_support::WriteFile(fs::path(files.SaveFolder()) / "TIME0001", "");
      return files.SaveFolder();
  }
  // Reached only by a value that is none of the enumerators, as each of them returns inside the
  // switch.
  return {};
}

class RefusedJob : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedJob, ShowsItsMessageAndReturnsToIdleWithTheFieldsUnchanged) {
  const Refusal& c = GetParam();
  JobFiles files;
  if (*c.recordName != '\0') files.Input(c.recordName, c.content());
  // An empty recordText has to stay an empty field; joined to the input folder it would become a
  // path and test a different refusal.
  const std::string record =
      *c.recordText == '\0' ? std::string() : files.InputFolder() + "/" + c.recordText;
  const std::string folder = SaveFolderFor(c.saveFolder, files);
  // Taken after SaveFolderFor, so the overlong folder or blocking file it made counts as already
  // present and not as something the job wrote.
  const std::vector<std::string> before = files.SaveFolderEntries();

  // Both languages share the same files, which works because a refused job changes nothing on
  // disk; the dialog is new each time, so Results() holds one entry.
  for (int language : {LANG_ENGLISH, LANG_JAPANESE}) {
    TestKorvelDlg dialog;
    StartWhenShown(dialog, record, folder);
    // Queued as well as the start, because a refusal leaves the dialog open and ShowModal would
    // otherwise not return.
    CancelWhenIdleAgain(dialog, record, folder);
    int result = 0;
    wxTEST_DIALOG(result = dialog.ShowModal(), ExpectLanguage(LanguageIndex(language)),
                  ExpectMessage(CatalogueText(language, c.message), kErrorBox));
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Failed});
    EXPECT_TRUE(dialog.openedFolders.empty());
    EXPECT_EQ(files.SaveFolderEntries(), before) << "a refused job writes nothing";
  }
}

// Each row is wrong in one respect, except BothFieldsEmpty: there the record field's message is
// expected, which fixes that the record file is checked before the save folder.
INSTANTIATE_TEST_SUITE_P(
    Checks, RefusedJob,
    testing::Values(Refusal{"BothFieldsEmpty", "", Nothing, "", SaveFolder::kEmpty,
                            MSG_RECORD_NOT_SPECIFIED},
                    Refusal{"LowerCaseName", "time0001.txt", JobFiles::AccessFile, "time0001.txt",
                            SaveFolder::kGiven, MSG_RECORD_NAME_WRONG},
                    Refusal{"MissingFile", "", Nothing, "TIME0002.TXT", SaveFolder::kGiven,
                            MSG_RECORD_NOT_EXIST},
                    Refusal{"EmptyAccessFile", "TIME0003.TXT", Nothing, "TIME0003.TXT",
                            SaveFolder::kGiven, MSG_RECORD_NOT_LOADED},
                    Refusal{"WrongFirstLine", "TIME0003.TXT", WrongFirstLine, "TIME0003.TXT",
                            SaveFolder::kGiven, MSG_RECORD_FORMAT_WRONG},
                    Refusal{"EmptySaveFolder", "USER0001.TXT", JobFiles::UserFile, "USER0001.TXT",
                            SaveFolder::kEmpty, MSG_FOLDER_NOT_SPECIFIED},
                    Refusal{"MissingSaveFolder", "USER0001.TXT", JobFiles::UserFile, "USER0001.TXT",
                            SaveFolder::kMissing, MSG_FOLDER_NOT_EXIST},
                    Refusal{"PathTooLong", "USER0001.TXT", JobFiles::UserFile, "USER0001.TXT",
                            SaveFolder::kTooLong, MSG_PATH_TOO_LONG},
                    Refusal{"NoRecordsAnnounced", "TIME0001.TXT", NoRecordsAnnounced,
                            "TIME0001.TXT", SaveFolder::kGiven, MSG_NO_RECORD_DATA},
                    Refusal{"JobFolderCannotBeMade", "TIME0001.TXT", JobFiles::AccessFile,
                            "TIME0001.TXT", SaveFolder::kBlockedByAFile, MSG_FOLDER_NOT_CREATED}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Five records announced, three valid: the operator decides. A box closed
// without an answer counts as No.
struct CountAnswer {
  const char* name;
  int language;
  // The button id the question box is made to return. wxID_CANCEL stands for closing the box, and
  // goesOn is false for it just as for wxID_NO.
  int answer;
  bool goesOn;
};

class CountQuestion : public testing::TestWithParam<CountAnswer> {};

TEST_P(CountQuestion, AnswerDecidesWhetherTheJobGoesOn) {
  const CountAnswer& c = GetParam();
  JobFiles files;
  const std::string record = files.Input("TIME0001.TXT", JobFiles::AccessFileWithCount(5, 3));
  // The expected text is the question followed by two labelled counts, each ending in a newline; 5
  // and 3 must match the arguments given to AccessFileWithCount above.
  const std::u16string question = CatalogueText(c.language, MSG_COUNT_QUESTION) +
                                  CatalogueText(c.language, MSG_TOTAL_RECORDS) + u"5\n" +
                                  CatalogueText(c.language, MSG_VALID_RECORDS) + u"3\n";
  TestKorvelDlg dialog;
  StartWhenShown(dialog, record, files.SaveFolder());
  int result = 0;
  // The branches expect different boxes: Yes leads on to the completion box and the dialog ends
  // itself, while No brings no further box and needs the queued cancel.
  if (c.goesOn) {
    wxTEST_DIALOG(result = dialog.ShowModal(), ExpectLanguage(LanguageIndex(c.language)),
                  ExpectMessage(question, kQuestionBox, c.answer),
                  ExpectMessage(CatalogueText(c.language, MSG_RECORD_DONE), kInformationBox));
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Completed});
    EXPECT_TRUE(files.Saved("TIME0001/201305/201305.txt"));
  } else {
    CancelWhenIdleAgain(dialog, record, files.SaveFolder());
    wxTEST_DIALOG(result = dialog.ShowModal(), ExpectLanguage(LanguageIndex(c.language)),
                  ExpectMessage(question, kQuestionBox, c.answer));
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Failed});
    EXPECT_TRUE(files.SaveFolderEntries().empty()) << "No leaves no job folder";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CountQuestion,
    testing::Values(CountAnswer{"YesInEnglish", LANG_ENGLISH, wxID_YES, true},
                    CountAnswer{"NoInEnglish", LANG_ENGLISH, wxID_NO, false},
                    CountAnswer{"ClosedWithoutAnswer", LANG_ENGLISH, wxID_CANCEL, false},
                    CountAnswer{"YesInJapanese", LANG_JAPANESE, wxID_YES, true},
                    CountAnswer{"NoInJapanese", LANG_JAPANESE, wxID_NO, false}),
    [](const testing::TestParamInfo<CountAnswer>& info) { return std::string(info.param.name); });

TEST(Job, StartCommandDuringAJobIsIgnored) {
  JobFiles files;
  const std::string record = files.Input("TIME0001.TXT", JobFiles::AccessFile());
  TestKorvelDlg dialog;
  // Counts the attempts so that the test cannot pass without a second start having been tried; the
  // check after the dialog requires at least one.
  int startsDuringJob = 0;
  dialog.onStatus = [&](const std::u16string&) {
    // While the worker waits here the job certainly runs.
    EXPECT_FALSE(dialog.Button(wxID_OK)->IsEnabled());
    dialog.Click(wxID_OK);
    ++startsDuringJob;
  };
  StartWhenShown(dialog, record, files.SaveFolder());
  int result = 0;
  wxTEST_DIALOG(result = dialog.ShowModal(), ExpectLanguage(1),
                ExpectMessage(CatalogueText(LANG_ENGLISH, MSG_RECORD_DONE), kInformationBox));
  EXPECT_EQ(result, wxID_OK);
  EXPECT_GT(startsDuringJob, 0);
  EXPECT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Completed})
      << "exactly one job ran";
  // The single entry is the job folder named after TIME0001.TXT.
  EXPECT_EQ(files.SaveFolderEntries(), std::vector<std::string>{"TIME0001"});
}

TEST(Job, EnterInAFieldStartsTheJob) {
  JobFiles files;
  const std::string record = files.Input("USER0001.TXT", JobFiles::UserFile());
  TestKorvelDlg dialog;
  When([&] { return dialog.IsShown(); },
       [&] {
         dialog.SetFields(record, files.SaveFolder());
         // The event is built by hand, so its id and source object are set to the save folder
         // field, as they would be for a real Enter there. OK is not clicked in this test, so the
         // completed result shows that Enter alone started the job.
         wxCommandEvent enter(wxEVT_TEXT_ENTER, IDC_SAVE_FOLDER);
         enter.SetEventObject(dialog.FolderField());
         dialog.FolderField()->ProcessWindowEvent(enter);
       },
       "the main dialog");
  int result = 0;
  wxTEST_DIALOG(result = dialog.ShowModal(), ExpectLanguage(1),
                ExpectMessage(CatalogueText(LANG_ENGLISH, MSG_USER_DONE), kInformationBox));
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Completed});
}

}  // namespace
}  // namespace gui_test
