// The dialog while a job runs: every control's state during the job and
// after it, the real status line and bar following the worker, and the
// pause before the completion message.
#include <chrono>

#include <gtest/gtest.h>

#include "gui/support/Expectations.h"
#include "gui/support/JobFiles.h"
#include "gui/support/JobSteps.h"
#include "gui/support/TestKorvelDlg.h"
#include "ui/WxText.h"

namespace gui_test {
namespace {

// One control's state as a single value, so that visibility and enabling are compared together in
// one check.
enum class Shown { kEnabled, kDisabled, kHidden };

// Failures then print "hidden" instead of a number. The return after the switch is reached only by
// a value outside the three enumerators.
const char* Name(Shown state) {
  switch (state) {
    case Shown::kEnabled: return "enabled";
    case Shown::kDisabled: return "disabled";
    case Shown::kHidden: return "hidden";
  }
  return "?";
}

// Hidden is tested first, so a control that is off screen counts as hidden whether or not it is
// enabled. The pointer is used unchecked and must not be null.
Shown StateOf(const wxWindow* control) {
  if (!control->IsShown()) return Shown::kHidden;
  return control->IsEnabled() ? Shown::kEnabled : Shown::kDisabled;
}

struct ControlStates {
  const char* name;
  int id;
  Shown duringJob;
  Shown idle;
};

// Break and Cancel trade places: exactly one of them is visible in either state. The other five
// controls stay visible and are only disabled during the job.
const ControlStates kControls[] = {
    {"record field", IDC_RECORD_FILE, Shown::kDisabled, Shown::kEnabled},
    {"record Browse", IDC_RECORD_BROWSE, Shown::kDisabled, Shown::kEnabled},
    {"save folder field", IDC_SAVE_FOLDER, Shown::kDisabled, Shown::kEnabled},
    {"folder Browse", IDC_FOLDER_BROWSE, Shown::kDisabled, Shown::kEnabled},
    {"OK", wxID_OK, Shown::kDisabled, Shown::kEnabled},
    {"Break", IDC_BREAK, Shown::kEnabled, Shown::kHidden},
    {"Cancel", wxID_CANCEL, Shown::kHidden, Shown::kEnabled},
};

// Goes through the whole table without stopping at the first mismatch; the control's name and the
// text in when tell which look failed.
void ExpectControls(const TestKorvelDlg& dialog, bool duringJob, const std::string& when) {
  for (const ControlStates& c : kControls) {
    const Shown expected = duringJob ? c.duringJob : c.idle;
    EXPECT_EQ(Name(StateOf(dialog.FindWindow(c.id))), std::string(Name(expected)))
        << c.name << " " << when;
  }
}

// The callbacks are set up before ShowModal, which returns only once the dialog ends. The file's
// counts of 5 and 3 bring up the count question; Yes lets the job go on to converting, where Break
// stops it.
TEST(RunningJob, EveryControlKeepsTheRunningStateUntilTheJobEndsThenIsIdle) {
  JobFiles files;
  const std::string record = files.Input("TIME0001.TXT", JobFiles::AccessFileWithCount(5, 3));
  const std::u16string converting = CatalogueText(LANG_ENGLISH, MSG_RECORD_CONVERTING);
  TestKorvelDlg dialog;
  // Counts the status callbacks, since the checks inside them would prove nothing if they never
  // ran.
  int looks = 0;
  dialog.onStatus = [&](const std::u16string& text) {
    ExpectControls(dialog, true, "at status " + Utf8(ToWx(text)));
    ++looks;
    // Break waits for the converting status so that the earlier phases are looked at too. The
    // second check shows that the click alone does not bring back the idle state.
    if (text == converting) {
      dialog.Click(IDC_BREAK);
      ExpectControls(dialog, true, "after Break, before the job's end");
    }
  };
  StartWhenShown(dialog, record, files.SaveFolder());
  // Waits for both a recorded result and the end of the running state. A stopped job leaves the
  // dialog open, so the Cancel click here is what lets ShowModal return.
  When([&] { return !dialog.Results().empty() && !dialog.JobRunning(); },
       [&] {
         ExpectControls(dialog, false, "after the job");
         EXPECT_EQ(dialog.StatusText(), Utf8(ToWx(CatalogueText(LANG_ENGLISH, MSG_WAITING))));
         EXPECT_EQ(dialog.Progress()->GetValue(), 0);
         dialog.Click(wxID_CANCEL);
       },
       "the job's end");
  // For this file the expected text ends with the total label and 5, then the valid label and 3,
  // each number followed by a line break.
  const std::u16string question = CatalogueText(LANG_ENGLISH, MSG_COUNT_QUESTION) +
                                  CatalogueText(LANG_ENGLISH, MSG_TOTAL_RECORDS) + u"5\n" +
                                  CatalogueText(LANG_ENGLISH, MSG_VALID_RECORDS) + u"3\n";
  wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(1),
                ExpectMessage(question, kQuestionBox, wxID_YES,
                              [&] { ExpectControls(dialog, true, "in the count question"); }));
  EXPECT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Stopped});
  EXPECT_GE(looks, 4) << "reading, sorting, space and converting were each looked at";
}

// content is a function pointer, so each test builds the file's text when it runs.
struct Job {
  const char* name;
  const char* fileName;
  std::string (*content)();
  int doneMessage;
};

const Job kJobs[] = {
    {"AccessRecordFile", "TIME0001.TXT", JobFiles::AccessFile, MSG_RECORD_DONE},
    {"UserFile", "USER0001.TXT", JobFiles::UserFile, MSG_USER_DONE},
};

class CompletingJob : public testing::TestWithParam<Job> {};

// Compares each value the worker set with the one the control then showed, for both the status
// line and the bar.
TEST_P(CompletingJob, StatusLineAndBarShowWhatTheWorkerSet) {
  JobFiles files;
  const std::string record = files.Input(GetParam().fileName, GetParam().content());
  TestKorvelDlg dialog;
  dialog.readBackControls = true;
  StartWhenShown(dialog, record, files.SaveFolder());
  wxTEST_DIALOG(
      dialog.ShowModal(), ExpectLanguage(1),
      ExpectMessage(CatalogueText(LANG_ENGLISH, GetParam().doneMessage), kInformationBox));
  ASSERT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Completed});
  const auto statuses = dialog.StatusShown();
  // An empty list would let the loop below pass without comparing anything.
  ASSERT_FALSE(statuses.empty());
  for (const auto& [set, shown] : statuses) EXPECT_EQ(shown, set);
  const auto positions = dialog.ProgressShown();
  ASSERT_FALSE(positions.empty());
  // The bar has to show 100 at some point, not necessarily as its last position.
  bool reachedTheEnd = false;
  for (const auto& [set, shown] : positions) {
    EXPECT_EQ(shown, set);
    reachedTheEnd = reachedTheEnd || shown == 100;
  }
  EXPECT_TRUE(reachedTheEnd);
}

// The completion message comes a second after the job's last change of the
// status line or bar. Only the lower bound is checked: a slow machine may
// take longer, never shorter.
TEST_P(CompletingJob, CompletionMessageWaitsASecondAfterTheLastStatus) {
  using Clock = std::chrono::steady_clock;
  JobFiles files;
  const std::string record = files.Input(GetParam().fileName, GetParam().content());
  TestKorvelDlg dialog;
  dialog.keepCompletionPause = true;
  // Filled in when the completion box is invoked. It is subtracted from a time of the same steady
  // clock, so a change of the system time cannot distort the measured pause.
  Clock::time_point boxShown;
  StartWhenShown(dialog, record, files.SaveFolder());
  wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(1),
                ExpectMessage(CatalogueText(LANG_ENGLISH, GetParam().doneMessage), kInformationBox,
                              wxID_OK, [&] { boxShown = Clock::now(); }));
  ASSERT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Completed});
  EXPECT_GE(boxShown - dialog.LastUpdate(), std::chrono::seconds(1));
}

// Runs both tests above for each entry of kJobs, four in all. The entry's name becomes part of the
// test's name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Files, CompletingJob, testing::ValuesIn(kJobs),
                         [](const testing::TestParamInfo<Job>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace gui_test
