// What the dialog shows once a job has completed is the output of that job:
// its own index page after it lost its folder name to another job, and the
// folder it wrote into when a relative save folder was resolved against the
// job's current folder rather than the process's; the folder, where no
// browser opens the page.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "gui/support/ChildProcess.h"
#include "gui/support/Expectations.h"
#include "gui/support/JobFiles.h"
#include "gui/support/JobSteps.h"
#include "gui/support/Scheduler.h"
#include "gui/support/TestKorvelDlg.h"
#include "support/RecordFiles.h"
#include "support/TempDir.h"
#include "ui/OutputSetting.h"

namespace gui_test {
namespace {

namespace fs = std::filesystem;

class OpenedOutput : public testing::Test {
 protected:
  void SetUp() override { SaveWriteViewsSetting(false); }
  void TearDown() override { SaveWriteViewsSetting(false); }
};

struct RaceCase {
  const char* name;
  bool pages;
};

class LostFolderRace : public OpenedOutput, public testing::WithParamInterface<RaceCase> {};

TEST_P(LostFolderRace, OpensTheFolderOrPageOfTheJobItself) {
  const RaceCase& c = GetParam();
  JobFiles files;
  const std::string record = files.Input("TIME0001.TXT", JobFiles::AccessFile());
  const fs::path save = files.SaveFolder();
  TestKorvelDlg dialog;
  // Once the job has named its folder TIME0001, another job makes that
  // folder first and writes its own index page into it.
  const std::u16string sorting = CatalogueText(LANG_ENGLISH, MSG_RECORD_SORTING);
  dialog.onStatus = [&](const std::u16string& shown) {
    if (shown != sorting || fs::exists(save / "TIME0001")) return;
    fs::create_directory(save / "TIME0001");
    std::ofstream(save / "TIME0001" / "index.html") << "<p>another job</p>";
  };
  When([&dialog] { return dialog.IsShown(); },
       [&] {
         dialog.SetWriteViews(c.pages);
         dialog.SetFields(record, files.SaveFolder());
         dialog.Click(wxID_OK);
       },
       "the main dialog");
  wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(1),
                ExpectMessage(CatalogueText(LANG_ENGLISH, MSG_RECORD_DONE), kInformationBox));
  ASSERT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Completed});
  EXPECT_TRUE(files.Saved("TIME0001-(1)/201305/201305.txt"));
  if (c.pages) {
    ASSERT_EQ(dialog.openedPages.size(), 1u);
    EXPECT_EQ(fs::path(Utf8(dialog.openedPages[0])), save / "TIME0001-(1)" / "index.html");
    EXPECT_TRUE(dialog.openedFolders.empty());
  } else {
    EXPECT_TRUE(dialog.openedPages.empty());
    ASSERT_EQ(dialog.openedFolders.size(), 1u);
    EXPECT_EQ(fs::path(Utf8(dialog.openedFolders[0])), save);
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, LostFolderRace,
                         testing::Values(RaceCase{"WithPages", true}, RaceCase{"Plain", false}),
                         [](const testing::TestParamInfo<RaceCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(OpenedOutput, RelativeSaveFolderAfterAFailedJobOpensTheFolderWrittenInto) {
  JobFiles files;
  // The first job fails in its month folder (a photo that is not Base64),
  // and the job's current folder stays there, as the Windows program's did.
  const std::string broken =
      files.Input("TIME0001.TXT",
                  testing_support::AccessFile({{"2013-05-21 14:30:00", "1001", "Sato", "@@@@"}}));
  const std::string good = files.Input("TIME0002.TXT", JobFiles::AccessFile());
  const fs::path failedMonth = fs::path(files.SaveFolder()) / "TIME0001" / "201305";
  TestKorvelDlg dialog;
  StartWhenShown(dialog, broken, files.SaveFolder());
  When([&] { return dialog.Results().size() == 1 && !dialog.JobRunning(); },
       [&] {
         dialog.SetFields(good, ".");
         dialog.Click(wxID_OK);
       },
       "the first job's end");
  wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(1),
                ExpectMessage(CatalogueText(LANG_ENGLISH, MSG_PHOTO_FORMAT_WRONG), kErrorBox),
                ExpectMessage(CatalogueText(LANG_ENGLISH, MSG_RECORD_DONE), kInformationBox));
  ASSERT_EQ(dialog.Results(), (std::vector<JobResult>{JobResult::Failed, JobResult::Completed}));
  ASSERT_TRUE(fs::is_regular_file(failedMonth / "TIME0002" / "201305" / "201305.txt"));
  ASSERT_EQ(dialog.openedFolders.size(), 1u);
  EXPECT_EQ(fs::path(Utf8(dialog.openedFolders[0])), failedMonth);
}

// Where no browser takes the job's page (a desktop without one: xdg-open
// ends with an error), the save folder opens as it would without the check
// box, and no box of the toolkit's own is shown (any would fail the test).
TEST_F(OpenedOutput, PageThatNoBrowserOpensGivesWayToTheSaveFolder) {
  JobFiles files;
  const std::string record = files.Input("TIME0001.TXT", JobFiles::AccessFile());
  testing_support::TempDir bin;
  const fs::path log = bin.path() / "log";
  testing_support::WriteFile(bin.path() / "xdg-open",
                             "#!/bin/sh\n"
                             "printf '%s\\n' \"$1\" >> '" +
                                 log.string() +
                                 "'\n"
                                 "case \"$1\" in *index.html) exit 1;; esac\n");
  fs::permissions(bin.path() / "xdg-open", fs::perms::owner_all);
  const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  setenv("PATH", (bin.str() + ":" + path).c_str(), 1);

  TestKorvelDlg dialog;
  dialog.realOpening = true;
  When([&dialog] { return dialog.IsShown(); },
       [&] {
         dialog.SetWriteViews(true);
         dialog.SetFields(record, files.SaveFolder());
         dialog.Click(wxID_OK);
       },
       "the main dialog");
  wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(1),
                ExpectMessage(CatalogueText(LANG_ENGLISH, MSG_RECORD_DONE), kInformationBox));
  const std::string page = (fs::path(files.SaveFolder()) / "TIME0001" / "index.html").string();
  const std::string opened = page + "\n" + files.SaveFolder() + "\n";
  EXPECT_TRUE(
      WaitUntil([&] { return fs::exists(log) && testing_support::ReadFile(log) == opened; }, 60))
      << (fs::exists(log) ? testing_support::ReadFile(log) : "nothing was opened");
  setenv("PATH", path.c_str(), 1);
}

}  // namespace
}  // namespace gui_test
