// Break and Cancel while a job runs: the job stops at its next test, the
// dialog returns to idle with its fields unchanged, or ends after Cancel;
// a job that still completes after Cancel ends the dialog with OK.
#include <gtest/gtest.h>

#include "gui/support/Expectations.h"
#include "gui/support/JobFiles.h"
#include "gui/support/JobSteps.h"
#include "gui/support/TestKorvelDlg.h"
#include "ui/WxText.h"

namespace gui_test {
namespace {

// Runs act on the GUI thread, once, while the worker waits in the status
// change that shows message id.
void AtStatus(TestKorvelDlg& dialog, int id, const std::function<void()>& act) {
  const std::u16string text = CatalogueText(LANG_ENGLISH, id);
  auto done = std::make_shared<bool>(false);
  dialog.onStatus = [text, done, act](const std::u16string& shown) {
    if (*done || shown != text) return;
    *done = true;
    act();
  };
}

struct BreakCase {
  const char* name;
  const char* fileName;
  std::string (*content)();
  int status;  // Break is pressed while this status is shown
};

class BreakDuringJob : public testing::TestWithParam<BreakCase> {};

TEST_P(BreakDuringJob, StopsSilentlyAndReturnsToIdleWithTheFieldsUnchanged) {
  const BreakCase& c = GetParam();
  JobFiles files;
  const std::string record = files.Input(c.fileName, c.content());
  TestKorvelDlg dialog;
  AtStatus(dialog, c.status, [&] {
    dialog.Click(IDC_BREAK);
    // Stopping: the controls stay as they were until the job has ended.
    EXPECT_TRUE(dialog.Button(IDC_BREAK)->IsShown());
    EXPECT_FALSE(dialog.Button(wxID_CANCEL)->IsShown());
    EXPECT_FALSE(dialog.RecordField()->IsEnabled());
  });
  StartWhenShown(dialog, record, files.SaveFolder());
  When([&] { return !dialog.Results().empty() && !dialog.JobRunning(); },
       [&] {
         EXPECT_TRUE(dialog.InIdleState());
         EXPECT_EQ(dialog.StatusText(), Utf8(ToWx(CatalogueText(LANG_ENGLISH, MSG_WAITING))));
         EXPECT_EQ(Utf8(dialog.RecordField()->GetValue()), record);
         EXPECT_EQ(Utf8(dialog.FolderField()->GetValue()), files.SaveFolder());
         dialog.Click(wxID_CANCEL);
       },
       "the job's end");
  int result = 0;
  // No message box is expected: an unexpected one fails the test.
  wxTEST_DIALOG(result = dialog.ShowModal(), ExpectLanguage(1));
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Stopped});
  EXPECT_TRUE(dialog.openedFolders.empty());
}

INSTANTIATE_TEST_SUITE_P(Points, BreakDuringJob,
                         testing::Values(BreakCase{"WhileRecordsAreRead", "TIME0001.TXT",
                                                   JobFiles::AccessFile, MSG_RECORD_READING},
                                         BreakCase{"WhileRecordsAreConverted", "TIME0001.TXT",
                                                   JobFiles::AccessFile, MSG_RECORD_CONVERTING},
                                         BreakCase{"WhileUserSpaceIsMeasured", "USER0001.TXT",
                                                   JobFiles::UserFile, MSG_USER_SPACE},
                                         BreakCase{"WhileUsersAreConverted", "USER0001.TXT",
                                                   JobFiles::UserFile, MSG_USER_CONVERTING}),
                         [](const testing::TestParamInfo<BreakCase>& info) {
                           return std::string(info.param.name);
                         });

// The ways Cancel reaches the dialog during a job; the Cancel button itself
// is hidden then, its command can still arrive.
struct CancelWay {
  const char* name;
  void (*cancel)(TestKorvelDlg&);
};

const CancelWay kCancelWays[] = {
    {"Escape", [](TestKorvelDlg& d) { d.PressEscape(); }},
    {"CloseBox", [](TestKorvelDlg& d) { d.PressCloseBox(); }},
    {"CancelCommand", [](TestKorvelDlg& d) { d.Click(wxID_CANCEL); }},
};

class CancelDuringJob : public testing::TestWithParam<CancelWay> {};

TEST_P(CancelDuringJob, StopsTheJobThenEndsTheDialog) {
  JobFiles files;
  const std::string record = files.Input("TIME0001.TXT", JobFiles::AccessFile());
  TestKorvelDlg dialog;
  AtStatus(dialog, MSG_RECORD_CONVERTING, [&] {
    GetParam().cancel(dialog);
    GetParam().cancel(dialog);  // a second Cancel does nothing more
    EXPECT_EQ(dialog.Closing(), 1);
    EXPECT_TRUE(dialog.IsModal()) << "the dialog never ends while the worker runs";
  });
  StartWhenShown(dialog, record, files.SaveFolder());
  int result = 0;
  wxTEST_DIALOG(result = dialog.ShowModal(), ExpectLanguage(1));
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Stopped});
  EXPECT_TRUE(dialog.openedFolders.empty());
}

TEST_P(CancelDuringJob, JobThatStillCompletesEndsTheDialogWithOk) {
  JobFiles files;
  const std::string record = files.Input("USER0001.TXT", JobFiles::UserFile());
  TestKorvelDlg dialog;
  StartWhenShown(dialog, record, files.SaveFolder());
  int result = 0;
  // Cancel while the completion message is up: nothing is left to stop.
  wxTEST_DIALOG(result = dialog.ShowModal(), ExpectLanguage(1),
                ExpectMessage(CatalogueText(LANG_ENGLISH, MSG_USER_DONE), kInformationBox, wxID_OK,
                              [&] { GetParam().cancel(dialog); }));
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Completed});
  ASSERT_EQ(dialog.openedFolders.size(), 1u);
  EXPECT_EQ(Utf8(dialog.openedFolders[0]), files.SaveFolder());
}

// Cancel while the message of a failing check is open: the job fails, not
// stops, and the dialog ends with Cancel all the same.
TEST_P(CancelDuringJob, JobThatThenFailsEndsTheDialogWithCancel) {
  JobFiles files;
  const std::string record = files.Input("USER0001.TXT", JobFiles::UserFile());
  TestKorvelDlg dialog;
  StartWhenShown(dialog, record, files.SaveFolder() + "/missing");
  int result = 0;
  wxTEST_DIALOG(result = dialog.ShowModal(), ExpectLanguage(1),
                ExpectMessage(CatalogueText(LANG_ENGLISH, MSG_FOLDER_NOT_EXIST), kErrorBox, wxID_OK,
                              [&] { GetParam().cancel(dialog); }));
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Failed});
  EXPECT_TRUE(dialog.openedFolders.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, CancelDuringJob, testing::ValuesIn(kCancelWays),
                         [](const testing::TestParamInfo<CancelWay>& info) {
                           return std::string(info.param.name);
                         });

// A stop asked for in the same moment as the start, before the worker has
// taken its first step, is not lost: Break returns to idle, Cancel ends.
struct StopAtStart {
  const char* name;
  void (*stop)(TestKorvelDlg&);
  bool endsTheDialog;
};

const StopAtStart kStopsAtStart[] = {
    {"Break", [](TestKorvelDlg& d) { d.Click(IDC_BREAK); }, false},
    {"Escape", [](TestKorvelDlg& d) { d.PressEscape(); }, true},
};

class StopRightAfterStart : public testing::TestWithParam<StopAtStart> {};

TEST_P(StopRightAfterStart, StopsTheJob) {
  const StopAtStart& c = GetParam();
  JobFiles files;
  const std::string record = files.Input("TIME0001.TXT", JobFiles::AccessFile());
  TestKorvelDlg dialog;
  When([&] { return dialog.IsShown(); },
       [&] {
         dialog.SetFields(record, files.SaveFolder());
         dialog.Click(wxID_OK);
         c.stop(dialog);
       },
       "the main dialog");
  if (!c.endsTheDialog) {
    When([&] { return !dialog.Results().empty() && !dialog.JobRunning(); },
         [&] {
           EXPECT_TRUE(dialog.InIdleState());
           dialog.Click(wxID_CANCEL);
         },
         "the job's end");
  }
  int result = 0;
  wxTEST_DIALOG(result = dialog.ShowModal(), ExpectLanguage(1));
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Stopped});
}

INSTANTIATE_TEST_SUITE_P(Ways, StopRightAfterStart, testing::ValuesIn(kStopsAtStart),
                         [](const testing::TestParamInfo<StopAtStart>& info) {
                           return std::string(info.param.name);
                         });

// Break once the conversion is done comes too late to stop anything: the
// job still completes, and the dialog opens the folder and ends.
struct LateBreak {
  const char* name;
  bool inThePause;  // else while the completion message is open
};

const LateBreak kLateBreaks[] = {{"DuringThePause", true}, {"DuringTheCompletionBox", false}};

class BreakAfterTheConversion : public testing::TestWithParam<LateBreak> {};

TEST_P(BreakAfterTheConversion, JobStillCompletesAndOpensTheFolder) {
  JobFiles files;
  const std::string record = files.Input("TIME0001.TXT", JobFiles::AccessFile());
  TestKorvelDlg dialog;
  bool pressed = false;
  auto pressBreak = [&] {
    dialog.Click(IDC_BREAK);
    pressed = true;
  };
  if (GetParam().inThePause) dialog.onPause = pressBreak;
  StartWhenShown(dialog, record, files.SaveFolder());
  int result = 0;
  wxTEST_DIALOG(
      result = dialog.ShowModal(), ExpectLanguage(1),
      ExpectMessage(CatalogueText(LANG_ENGLISH, MSG_RECORD_DONE), kInformationBox, wxID_OK, [&] {
        if (!GetParam().inThePause) pressBreak();
      }));
  EXPECT_TRUE(pressed);
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Completed});
  ASSERT_EQ(dialog.openedFolders.size(), 1u);
  EXPECT_EQ(Utf8(dialog.openedFolders[0]), files.SaveFolder());
}

INSTANTIATE_TEST_SUITE_P(Moments, BreakAfterTheConversion, testing::ValuesIn(kLateBreaks),
                         [](const testing::TestParamInfo<LateBreak>& info) {
                           return std::string(info.param.name);
                         });

TEST(StopThenCancel, BreakThenCancelEndsTheDialogOnceTheJobHasStopped) {
  JobFiles files;
  const std::string record = files.Input("TIME0001.TXT", JobFiles::AccessFile());
  TestKorvelDlg dialog;
  AtStatus(dialog, MSG_RECORD_CONVERTING, [&] {
    dialog.Click(IDC_BREAK);
    dialog.PressEscape();
  });
  StartWhenShown(dialog, record, files.SaveFolder());
  int result = 0;
  wxTEST_DIALOG(result = dialog.ShowModal(), ExpectLanguage(1));
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Stopped});
}

// The about box may be open when the job's end arrives: the dialog ends
// once the about box has been closed.
TEST(AboutDuringJob, DialogEndsAfterTheAboutBoxCloses) {
  JobFiles files;
  const std::string record = files.Input("TIME0001.TXT", JobFiles::AccessFile());
  TestKorvelDlg dialog;
  AtStatus(dialog, MSG_RECORD_CONVERTING,
           [&] { dialog.CallAfter([&dialog] { dialog.OnSysCommand(IDM_ABOUTBOX); }); });
  StartWhenShown(dialog, record, files.SaveFolder());
  bool jobEndedWhileAboutOpen = false;
  auto closeAboutAfterTheJob = [&](CAboutDlg* about) {
    When([&] { return !dialog.Results().empty() && !dialog.JobRunning(); },
         [&, about] {
           jobEndedWhileAboutOpen = about->IsModal();
           EXPECT_TRUE(dialog.IsModal()) << "the main dialog waits for the about box";
           about->EndModal(wxID_OK);
         },
         "the job's end while the about box is open");
  };
  int result = 0;
  wxTEST_DIALOG(result = dialog.ShowModal(), ExpectLanguage(1),
                ShowForReal<CAboutDlg>(closeAboutAfterTheJob),
                ExpectMessage(CatalogueText(LANG_ENGLISH, MSG_RECORD_DONE), kInformationBox));
  EXPECT_TRUE(jobEndedWhileAboutOpen);
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(dialog.openedFolders.size(), 1u);
}

}  // namespace
}  // namespace gui_test
