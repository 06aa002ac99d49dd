// The choice of language at start: what the dialog offers, what each answer
// creates, and that no choice ends the program before the main dialog shows.
#include <memory>

#include <gtest/gtest.h>
#include <wx/choice.h>

#include "gui/support/Expectations.h"
#include "gui/support/TestKorvelDlg.h"
#include "ui/SelectLanguage.h"

namespace gui_test {
namespace {

// A dynamic_cast of a null pointer gives null, so a holder without a language counts as neither
// Japanese nor English. The three predicates share one signature so that the case tables can hold
// them as plain function pointers.
bool IsJapanese(const CLangBase* lang) { return dynamic_cast<const CLangJpn*>(lang) != nullptr; }
bool IsEnglish(const CLangBase* lang) { return dynamic_cast<const CLangEng*>(lang) != nullptr; }

struct AnswerCase {
  const char* name;
  int index;   // entry selected before the answer; -1 leaves the preselection
  int answer;  // how the dialog ends
  int chosen;  // the flag SelectLanguage reports
  bool (*isExpected)(const CLangBase*);
};

bool IsNone(const CLangBase* lang) { return lang == nullptr; }

class LanguageAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(LanguageAnswer, CreatesTheChosenLanguage) {
  const AnswerCase& c = GetParam();
  // Starts at -1, which no case expects, so a SelectLanguage that left the flag untouched would
  // fail the comparison.
  int chosen = -1;
  std::unique_ptr<CLangHolder> holder;
  // SelectLanguage blocks in a modal dialog, so the answer has to be laid down beforehand;
  // wxTEST_DIALOG also fails if the expected dialog never comes up.
  wxTEST_DIALOG(holder = SelectLanguage(chosen), ExpectLanguage(c.index, c.answer));
  ASSERT_NE(holder, nullptr) << "a holder is made whatever the answer";
  EXPECT_EQ(chosen, c.chosen);
  EXPECT_TRUE(c.isExpected(holder->m_pLang.get()));
}

// The cases with index -1 and index 0 both expect Japanese, which fixes entry 0 as the
// preselection. Picking entry 1 and then cancelling must give flag 0 and no language: a selection
// counts only with OK.
INSTANTIATE_TEST_SUITE_P(
    Answers, LanguageAnswer,
    testing::Values(AnswerCase{"OkAtOnceIsJapanese", -1, wxID_OK, 1, IsJapanese},
                    AnswerCase{"English", 1, wxID_OK, 1, IsEnglish},
                    AnswerCase{"Japanese", 0, wxID_OK, 1, IsJapanese},
                    AnswerCase{"CancelledAfterPickingEnglish", 1, wxID_CANCEL, 0, IsNone}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// The dialog run for real: its own handlers end it.
struct RealCase {
  const char* name;
  void (*act)(CLangSelDlg*);
  int chosen;
  bool (*isExpected)(const CLangBase*);
};

// SetSelection sends no selection event, so English comes out only if the dialog reads the control
// itself. The click is handled before ProcessWindowEvent returns.
void PickEnglishAndClickOk(CLangSelDlg* dialog) {
  dynamic_cast<wxChoice*>(dialog->FindWindow(IDC_LANG_COMBO))->SetSelection(1);
  wxWindow* ok = dialog->FindWindow(wxID_OK);
  wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
  click.SetEventObject(ok);
  ok->ProcessWindowEvent(click);
}

// The key goes in as a char hook event, the one in which wxDialog looks for Escape.
void PressEscape(CLangSelDlg* dialog) {
  wxKeyEvent key(wxEVT_CHAR_HOOK);
  key.m_keyCode = WXK_ESCAPE;
  key.SetEventObject(dialog);
  dialog->ProcessWindowEvent(key);
}

void PressCloseBox(CLangSelDlg* dialog) { dialog->Close(); }

class LanguageDialogShown : public testing::TestWithParam<RealCase> {};

TEST_P(LanguageDialogShown, EndsAsTheOperatorAsks) {
  const RealCase& c = GetParam();
  int chosen = -1;
  std::unique_ptr<CLangHolder> holder;
  wxTEST_DIALOG(holder = SelectLanguage(chosen), ShowForReal<CLangSelDlg>(c.act));
  EXPECT_EQ(chosen, c.chosen);
  EXPECT_TRUE(c.isExpected(holder->m_pLang.get()));
}

INSTANTIATE_TEST_SUITE_P(Actions, LanguageDialogShown,
                         testing::Values(RealCase{"OkButton", PickEnglishAndClickOk, 1, IsEnglish},
                                         RealCase{"EscapeCancels", PressEscape, 0, IsNone},
                                         RealCase{"CloseBoxCancels", PressCloseBox, 0, IsNone}),
                         [](const testing::TestParamInfo<RealCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(LanguageChoice, NoChoiceEndsTheMainDialogBeforeItShows) {
  TestKorvelDlg dialog;
  bool everShown = false;
  When([&] { return dialog.IsShown(); },
       [&] {
         everShown = true;
         // Reached only if the dialog does appear; Cancel then lets ShowModal return, so the test
         // fails on everShown instead of hanging.
         dialog.Click(wxID_CANCEL);
       },
       "the main dialog, which must not appear");
  int result = 0;
  wxTEST_DIALOG(result = dialog.ShowModal(), ExpectLanguage(-1, wxID_CANCEL));
  // The task above should still be waiting here. It holds references to dialog and everShown, so
  // it is dropped before they go out of scope.
  ClearTasks();
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_FALSE(everShown);
  EXPECT_FALSE(dialog.IsShown());
  // A cancelled choice still leaves a holder, with no language in it.
  ASSERT_NE(dialog.Job().LanguageHolder(), nullptr);
  EXPECT_EQ(dialog.Job().LanguageHolder()->m_pLang, nullptr);
}

}  // namespace
}  // namespace gui_test
