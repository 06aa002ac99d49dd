// Several record files in the dialog's field: one job, and when one file is
// refused, the box keeps its text and the refused name is selected.
#include <filesystem>

#include <gtest/gtest.h>

#include "gui/support/Expectations.h"
#include "gui/support/JobFiles.h"
#include "gui/support/JobSteps.h"
#include "gui/support/Scheduler.h"
#include "gui/support/TestKorvelDlg.h"
#include "ui/WxText.h"

namespace gui_test {
namespace {

namespace fs = std::filesystem;

// Joins paths into the text typed for several files, each in double quotes with a space between,
// so a and b give "a" "b" and no paths give an empty text. The tests run such a list as one job:
// two files of the same name must share one output folder, while a mix of two record kinds must
// fail with nothing written and the field's text kept.
std::string Listed(const std::vector<std::string>& paths) {
  std::string text;
  for (const std::string& path : paths) text += (text.empty() ? "\"" : " \"") + path + "\"";
  return text;
}

TEST(SeveralRecordFiles, ConvertIntoOneJobFolder) {
  JobFiles files;
  const std::string first = files.Input("TIME0001.TXT", JobFiles::AccessFile());
  fs::create_directories(fs::path(files.InputFolder()) / "door2");
  const std::string second = files.Input("door2/TIME0001.TXT", JobFiles::AccessFile());
  TestKorvelDlg dialog;
  StartWhenShown(dialog, Listed({first, second}), files.SaveFolder());
  wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(1),
                ExpectMessage(CatalogueText(LANG_ENGLISH, MSG_RECORD_DONE), kInformationBox));
  EXPECT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Completed});
  EXPECT_EQ(files.SaveFolderEntries(), std::vector<std::string>{"TIME0001-x2"});
  // The same records twice: every report as one file gives.
  EXPECT_TRUE(files.Saved("TIME0001-x2/201305/201305.txt"));
  ASSERT_EQ(dialog.openedFolders.size(), 1u);
  EXPECT_EQ(Utf8(dialog.openedFolders[0]), files.SaveFolder());
}

TEST(SeveralRecordFiles, TheRefusedFileIsSelectedInTheField) {
  JobFiles files;
  const std::string good = files.Input("TIME0001.TXT", JobFiles::AccessFile());
  const std::string user = files.Input("USER0001.TXT", JobFiles::UserFile());
  const std::string text = Listed({good, user});
  TestKorvelDlg dialog;
  StartWhenShown(dialog, text, files.SaveFolder());
  When([&] { return !dialog.Results().empty() && !dialog.JobRunning(); },
       [&] {
         EXPECT_EQ(Utf8(dialog.RecordField()->GetValue()), text);
         EXPECT_EQ(Utf8(dialog.RecordField()->GetStringSelection()), user);
         EXPECT_EQ(dialog.StatusText(), Utf8(ToWx(CatalogueText(LANG_ENGLISH, MSG_WAITING))));
         dialog.Click(wxID_CANCEL);
       },
       "the job's end");
  wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(1),
                ExpectMessage(CatalogueText(LANG_ENGLISH, MSG_RECORD_KINDS_MIXED), kErrorBox));
  EXPECT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Failed});
  EXPECT_TRUE(files.SaveFolderEntries().empty());
}

// The field's text is one path unless it begins with a quote: a quote
// inside a path typed alone stays in it.
TEST(SeveralRecordFiles, AQuoteInsideAPathTypedAloneIsPartOfIt) {
  JobFiles files;
  fs::create_directories(fs::path(files.InputFolder()) / "door\"1");
  const std::string quoted = files.Input("door\"1/TIME0001.TXT", JobFiles::AccessFile());
  TestKorvelDlg dialog;
  StartWhenShown(dialog, quoted, files.SaveFolder());
  wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(1),
                ExpectMessage(CatalogueText(LANG_ENGLISH, MSG_RECORD_DONE), kInformationBox));
  EXPECT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Completed});
  EXPECT_EQ(files.SaveFolderEntries(), std::vector<std::string>{"TIME0001"});
}

}  // namespace
}  // namespace gui_test
