// A worker waiting on the GUI thread when the dialog's event loop is ended
// under it, or when the dialog is destroyed, is let go: the job ends at its
// next step, nothing more is shown, and the program ends without a hang.
#include <memory>

#include <gtest/gtest.h>

#include "gui/support/Expectations.h"
#include "gui/support/JobFiles.h"
#include "gui/support/JobSteps.h"
#include "gui/support/Marker.h"
#include "gui/support/TestKorvelDlg.h"
#include "ui/GuiThreadCall.h"

namespace gui_test {
namespace {

// Not a code the dialog ever ends with by itself.
constexpr int kEndedFromOutside = wxID_ABORT;

TEST(AbandonedJob, LoopEndedWhileTheWorkerReadsAFieldEndsTheJobWithoutAMessage) {
  JobFiles files;
  const std::string record = files.Input("TIME0001.TXT", JobFiles::AccessFile());
  TestKorvelDlg dialog;
  Marker waiting;
  When([&] { return dialog.IsShown(); },
       [&] {
         dialog.GuiCalls()->onWaiting = [&] { waiting.Set(); };
         dialog.SetFields(record, files.SaveFolder());
         dialog.Click(wxID_OK);
         // The GUI thread stays here, so the worker's first field read is
         // queued and unserved when the loop is ended.
         ASSERT_TRUE(waiting.Wait());
         dialog.EndModal(kEndedFromOutside);
       },
       "the main dialog");
  int result = 0;
  // The read gives an empty record field, whose message is not shown.
  wxTEST_DIALOG(result = dialog.ShowModal(), ExpectLanguage(1));
  EXPECT_EQ(result, kEndedFromOutside);
  EXPECT_FALSE(dialog.JobRunning()) << "the worker has ended when ShowModal returns";
  EXPECT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Failed});
  EXPECT_TRUE(files.SaveFolderEntries().empty());
  EXPECT_TRUE(dialog.openedFolders.empty());
}

TEST(AbandonedJob, LoopEndedWhileTheCountQuestionIsOpenStopsTheJob) {
  JobFiles files;
  const std::string record = files.Input("TIME0001.TXT", JobFiles::AccessFileWithCount(5, 3));
  const std::u16string question = CatalogueText(LANG_ENGLISH, MSG_COUNT_QUESTION) +
                                  CatalogueText(LANG_ENGLISH, MSG_TOTAL_RECORDS) + u"5\n" +
                                  CatalogueText(LANG_ENGLISH, MSG_VALID_RECORDS) + u"3\n";
  TestKorvelDlg dialog;
  StartWhenShown(dialog, record, files.SaveFolder());
  int result = 0;
  // Yes comes too late: the worker was let go, and the job stopped, as the
  // loop was ended.
  wxTEST_DIALOG(
      result = dialog.ShowModal(), ExpectLanguage(1),
      ExpectMessage(question, kQuestionBox, wxID_YES, [&] { dialog.EndModal(kEndedFromOutside); }));
  EXPECT_EQ(result, kEndedFromOutside);
  EXPECT_FALSE(dialog.JobRunning());
  EXPECT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Stopped});
  EXPECT_TRUE(files.SaveFolderEntries().empty()) << "the job stopped before its folder";
}

TEST(AbandonedJob, DialogDestroyedWhileTheWorkerReadsAFieldEndsWithoutAHang) {
  JobFiles files;
  const std::string record = files.Input("USER0001.TXT", JobFiles::UserFile());
  auto dialog = std::make_unique<TestKorvelDlg>();
  bool initialised = false;
  wxTEST_DIALOG(initialised = dialog->OnInitDialog(), ExpectLanguage(1));
  ASSERT_TRUE(initialised);
  Marker waiting;
  dialog->GuiCalls()->onWaiting = [&] { waiting.Set(); };
  dialog->SetFields(record, files.SaveFolder());
  // No event loop runs: the worker's first field read is never served.
  dialog->Click(wxID_OK);
  ASSERT_TRUE(waiting.Wait());
  dialog.reset();
  EXPECT_TRUE(files.SaveFolderEntries().empty());
}

}  // namespace
}  // namespace gui_test
