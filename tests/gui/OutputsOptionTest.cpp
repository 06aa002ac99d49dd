// The check box for the spreadsheets and photo pages: remembered between
// dialogs, handed to the job, and the page shown once a job completes.
#include <filesystem>

#include <gtest/gtest.h>

#include "gui/support/Expectations.h"
#include "gui/support/JobFiles.h"
#include "gui/support/JobSteps.h"
#include "gui/support/TestKorvelDlg.h"
#include "ui/OutputSetting.h"

namespace gui_test {
namespace {

// Every case starts and ends with the box cleared, as other tests expect.
class OutputsOption : public testing::Test {
 protected:
  void SetUp() override { SaveWriteViewsSetting(false); }
  void TearDown() override { SaveWriteViewsSetting(false); }
};

// Shows a dialog, checks the box shows `expected`, sets it to `next`.
void ShowAndSet(bool expected, bool next) {
  TestKorvelDlg dialog;
  When([&] { return dialog.IsShown(); },
       [&] {
         EXPECT_EQ(dialog.WriteViewsBox()->GetValue(), expected);
         EXPECT_TRUE(dialog.WriteViewsBox()->IsEnabled());
         dialog.SetWriteViews(next);
         dialog.Click(wxID_CANCEL);
       },
       "the main dialog");
  wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(1));
}

TEST_F(OutputsOption, RememberedBetweenDialogs) {
  ShowAndSet(false, true);
  ShowAndSet(true, true);
  ShowAndSet(true, false);
  ShowAndSet(false, false);
}

struct Completion {
  const char* name;
  const char* fileName;
  std::string (*content)();
  int doneMessage;
  const char* page;  // opened instead of the folder; empty: the folder is opened
};

class OutputsOnJob : public OutputsOption, public testing::WithParamInterface<Completion> {};

TEST_P(OutputsOnJob, CompletedJobShowsTheIndexPageWhenThereIsOne) {
  const Completion& c = GetParam();
  JobFiles files;
  const std::string record = files.Input(c.fileName, c.content());
  TestKorvelDlg dialog;
  When([&dialog] { return dialog.IsShown(); },
       [&dialog, record, &files] {
         dialog.SetWriteViews(true);
         dialog.SetFields(record, files.SaveFolderTyped());
         dialog.Click(wxID_OK);
         // Not to be changed while the job runs.
         EXPECT_FALSE(dialog.WriteViewsBox()->IsEnabled());
       },
       "the main dialog");
  wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(1),
                ExpectMessage(CatalogueText(LANG_ENGLISH, c.doneMessage), kInformationBox));
  EXPECT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Completed});
  if (*c.page != '\0') {
    ASSERT_EQ(dialog.openedPages.size(), 1u);
    EXPECT_EQ(std::filesystem::path(Utf8(dialog.openedPages[0])),
              std::filesystem::path(files.SaveFolder()) / c.page);
    EXPECT_TRUE(dialog.openedFolders.empty());
    EXPECT_TRUE(files.Saved("TIME0001/201305/201305.csv"));
    EXPECT_TRUE(files.Saved("TIME0001/201305/201305-days.csv"));
    EXPECT_TRUE(files.Saved("TIME0001/201305/201305.html"));
    EXPECT_TRUE(files.Saved("TIME0001/201305/201305.xlsx"));
    EXPECT_TRUE(files.Saved("TIME0001/all.xlsx"));
  } else {
    EXPECT_TRUE(dialog.openedPages.empty());
    ASSERT_EQ(dialog.openedFolders.size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, OutputsOnJob,
    testing::Values(Completion{"AccessRecordFile", "TIME0001.TXT", JobFiles::AccessFile,
                               MSG_RECORD_DONE, "TIME0001/index.html"},
                    Completion{"UserFile", "USER0001.TXT", JobFiles::UserFile, MSG_USER_DONE, ""}),
    [](const testing::TestParamInfo<Completion>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gui_test
