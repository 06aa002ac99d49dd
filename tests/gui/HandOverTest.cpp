// Record files handed over by a later start: added to the running main
// dialog's record field, refused while a job runs, and the refusal's answer
// and box. Between real copies of the program: AppStartTest.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/support/Expectations.h"
#include "gui/support/JobFiles.h"
#include "gui/support/JobSteps.h"
#include "gui/support/TestKorvelDlg.h"
#include "ui/HandOverAnswer.h"
#include "ui/HandedOverFiles.h"
#include "ui/WxText.h"

namespace gui_test {
namespace {

TEST(HandedOverFiles, AreAddedAfterWhatTheFieldNames) {
  struct Case {
    std::u16string field;
    std::vector<std::u16string> added;
    std::u16string after;
  };
  // A single name stands bare, while two or more are each put in quotes with one space between
  // them. A bare name already in the field therefore gains quotes once another joins it, and an
  // empty list of added files leaves the text as it was.
  const Case cases[] = {
      {u"", {u"/a/TIME0001.TXT"}, u"/a/TIME0001.TXT"},
      {u"", {u"/a/TIME0001.TXT", u"/b/TIME0001.TXT"}, u"\"/a/TIME0001.TXT\" \"/b/TIME0001.TXT\""},
      // A typed path, spaces and all, stays one file.
      {u"/my files/TIME0001.TXT",
       {u"/b/TIME0001.TXT"},
       u"\"/my files/TIME0001.TXT\" \"/b/TIME0001.TXT\""},
      {u"\"/a/TIME0001.TXT\" \"/b/TIME0001.TXT\"",
       {u"/c/TIME0001.TXT"},
       u"\"/a/TIME0001.TXT\" \"/b/TIME0001.TXT\" \"/c/TIME0001.TXT\""},
      {u"/a/TIME0001.TXT", {}, u"/a/TIME0001.TXT"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8(ToWx(WithRecordFilesAdded(c.field, c.added))), Utf8(ToWx(c.after)));
  }
}

TEST(HandedOverFiles, FillTheFieldWhenIdleAndAreRefusedDuringAJob) {
  JobFiles files;
  const std::string access = files.Input("TIME0001.TXT", JobFiles::AccessFile());
  const std::string user = files.Input("USER0001.TXT", JobFiles::UserFile());
  TestKorvelDlg dialog;
  // Set up before ShowModal, which blocks until the dialog ends; the steps run inside its event
  // loop, and the Cancel click at their end is what lets ShowModal return.
  When([&] { return dialog.IsShown(); },
       [&] {
         dialog.SetFields(access, "");
         EXPECT_TRUE(TakeHandedOverRecordFiles(dialog, {wxString::FromUTF8(user)}));
         EXPECT_EQ(Utf8(dialog.RecordField()->GetValue()), "\"" + access + "\" \"" + user + "\"");
         dialog.Click(wxID_CANCEL);
       },
       "the main dialog");
  wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(1));

  TestKorvelDlg busy;
  int looks = 0;
  // The checks run from within the job, at its status reports, so the hook has to be in place
  // before ShowModal starts the loop.
  busy.onStatus = [&](const std::u16string&) {
    ++looks;
    // Taken before the hand-over, so that a refusal which wrote to the status line would show as a
    // difference.
    const std::string status = busy.StatusText();
    EXPECT_FALSE(TakeHandedOverRecordFiles(busy, {wxString::FromUTF8(user)}));
    EXPECT_EQ(Utf8(busy.RecordField()->GetValue()), access);
    EXPECT_EQ(busy.StatusText(), status) << "the status line is left alone";
  };
  StartWhenShown(busy, access, files.SaveFolder());
  wxTEST_DIALOG(busy.ShowModal(), ExpectLanguage(1),
                ExpectMessage(CatalogueText(LANG_ENGLISH, MSG_RECORD_DONE), kInformationBox));
  // Without at least one status report the refusal checks above would never have run, and the test
  // would pass without testing anything.
  EXPECT_GE(looks, 1);
}

// The listener's answer: taken (and posted to the GUI thread) while no job
// runs, before the first and after the last; while one runs, refused at
// once with that job's language and nothing posted, as the field is locked.
TEST(HandedOverFiles, AreRefusedWithTheJobsLanguageWhileItRuns) {
  for (const int language : {LANG_JAPANESE, LANG_ENGLISH}) {
    SCOPED_TRACE(language);
    JobFiles files;
    const std::string access = files.Input("TIME0001.TXT", JobFiles::AccessFile());
    const std::vector<wxString> handed = {
        wxString::FromUTF8(files.Input("USER0001.TXT", JobFiles::UserFile()))};
    std::vector<std::vector<wxString>> posted;
    const auto post = [&posted](const std::vector<wxString>& paths) { posted.push_back(paths); };
    using Outcome = HandOverAnswer::Outcome;

    TestKorvelDlg dialog;
    int looks = 0;
    dialog.onStatus = [&](const std::u16string&) {
      ++looks;
      const HandOverAnswer answer = AnswerHandOver(handed, post);
      EXPECT_EQ(answer.outcome, Outcome::RefusedDuringJob);
      EXPECT_EQ(answer.language, language);
    };
    When([&] { return dialog.IsShown(); },
         [&] {
           EXPECT_EQ(AnswerHandOver(handed, post).outcome, Outcome::Taken);
           dialog.SetFields(access, files.SaveFolder());
           dialog.Click(wxID_OK);
         },
         "the main dialog");
    wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(language == LANG_JAPANESE ? 0 : 1),
                  ExpectMessage(CatalogueText(language, MSG_RECORD_DONE), kInformationBox));
    EXPECT_GE(looks, 1);
    EXPECT_EQ(posted.size(), 1u) << "only the files handed over before the job";
    EXPECT_EQ(AnswerHandOver(handed, post).outcome, Outcome::Taken) << "after the job";
    EXPECT_EQ(posted.size(), 2u);
  }
}

// A job that fails or stops leaves the dialog open, taking files again.
TEST(HandedOverFiles, AreTakenAgainOnceAFailedJobHasEnded) {
  JobFiles files;
  const std::string missing = files.InputFolder() + "/TIME0009.TXT";
  TestKorvelDlg dialog;
  StartWhenShown(dialog, missing, files.SaveFolder());
  When([&] { return dialog.Results().size() == 1 && !dialog.JobRunning(); },
       [&] {
         EXPECT_EQ(AnswerHandOver({}, [](const std::vector<wxString>&) {}).outcome,
                   HandOverAnswer::Outcome::Taken);
         dialog.Click(wxID_CANCEL);
       },
       "the failed job's end");
  wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(1),
                ExpectMessage(CatalogueText(LANG_ENGLISH, MSG_RECORD_NOT_EXIST), kErrorBox));
}

// The later start's one box says why its files were not taken, in the
// running copy's language, with the program's name as its caption.
TEST(HandedOverFiles, RefusalIsOneBoxInTheRunningCopysLanguage) {
  for (const int language : {LANG_JAPANESE, LANG_ENGLISH}) {
    SCOPED_TRACE(language);
    const std::u16string text = CatalogueText(language, MSG_FILES_NOT_TAKEN);
    EXPECT_FALSE(text.empty());
    wxTEST_DIALOG(ShowFilesNotTaken(language), ExpectMessage(text, kErrorBox));
  }
  EXPECT_NE(CatalogueText(LANG_JAPANESE, MSG_FILES_NOT_TAKEN),
            CatalogueText(LANG_ENGLISH, MSG_FILES_NOT_TAKEN));
}

}  // namespace
}  // namespace gui_test
