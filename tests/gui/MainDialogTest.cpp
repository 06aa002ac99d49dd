// The main dialog at rest: its texts in both languages, layout, tab order,
// icon and window mark, the idle ways out, the browse buttons and the about
// box.
#include <algorithm>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>
#include <wx/menu.h>

#include "gui/support/Expectations.h"
#include "gui/support/JobSteps.h"
#include "gui/support/TestKorvelDlg.h"
#include "ui/AppIdentity.h"
#include "ui/WindowMark.h"
#include "ui/WxText.h"

namespace gui_test {
namespace {

using gui_test::Utf8;
// Declared in the unnamed namespace, this overload would hide the wxString one from the inner call
// if the using-declaration above did not bring that one in beside it.
std::string Utf8(const std::u16string& text) { return Utf8(ToWx(text)); }

// Turns a catalogue language into the entry to pick in the language dialog: LANG_JAPANESE gives 0,
// anything else 1.
int LanguageIndex(int language) { return language == LANG_JAPANESE ? 0 : 1; }

// The parameter is a catalogue language. It serves twice, as the language picked at start and as
// the source of the expected texts, so the two cannot drift apart.
class MainDialogLanguage : public testing::TestWithParam<int> {
 protected:
  std::string Text(int id) const { return Utf8(CatalogueText(GetParam(), id)); }
};

TEST_P(MainDialogLanguage, ShowsTheCatalogueTextsInTheIdleState) {
  TestKorvelDlg dialog;
  // ShowModal blocks until the dialog ends, so the checks are queued first and run from inside its
  // event loop once the dialog is visible.
  When([&] { return dialog.IsShown(); },
       [&] {
         // The title is compared with a literal, not a catalogue text: it is the same in both
         // languages.
         EXPECT_EQ(Utf8(dialog.GetTitle()), "Korvel");
         EXPECT_EQ(Utf8(dialog.FindWindow(IDC_RECORD_LABEL)->GetLabel()), Text(MSG_RECORD_LABEL));
         EXPECT_EQ(Utf8(dialog.FindWindow(IDC_FOLDER_LABEL)->GetLabel()), Text(MSG_FOLDER_LABEL));
         EXPECT_EQ(Utf8(dialog.Button(IDC_RECORD_BROWSE)->GetLabel()), Text(MSG_BROWSE));
         EXPECT_EQ(Utf8(dialog.Button(IDC_FOLDER_BROWSE)->GetLabel()), Text(MSG_BROWSE));
         EXPECT_EQ(Utf8(dialog.Button(wxID_OK)->GetLabel()), Text(MSG_OK));
         EXPECT_EQ(Utf8(dialog.Button(wxID_CANCEL)->GetLabel()), Text(MSG_CANCEL));
         EXPECT_EQ(Utf8(dialog.Button(IDC_BREAK)->GetLabel()), Text(MSG_BREAK));
         EXPECT_EQ(Utf8(dialog.WriteViewsBox()->GetLabel()), Text(MSG_WRITE_VIEWS));
         EXPECT_FALSE(dialog.WriteViewsBox()->GetValue());
         EXPECT_EQ(dialog.StatusText(), Text(MSG_WAITING));
         EXPECT_EQ(Utf8(dialog.RecordField()->GetValue()), "");
         EXPECT_EQ(Utf8(dialog.FolderField()->GetValue()), "");
         EXPECT_TRUE(dialog.InIdleState());
         // The action has to end the dialog itself, or ShowModal below would not return.
         dialog.Click(wxID_CANCEL);
       },
       "the main dialog");
  int result = 0;
  wxTEST_DIALOG(result = dialog.ShowModal(), ExpectLanguage(LanguageIndex(GetParam())));
  EXPECT_EQ(result, wxID_CANCEL);
}

// Every control shows its whole text, inside the dialog, overlapping no other.
TEST_P(MainDialogLanguage, LaysOutEveryControlUnclipped) {
  TestKorvelDlg dialog;
  When([&] { return dialog.IsShown(); },
       [&] {
         // Child rectangles are relative to the parent's client area, so the client rectangle
         // starts at 0,0 and not at the dialog's place on the screen.
         const wxRect client(wxPoint(0, 0), dialog.GetClientSize());
         std::vector<wxWindow*> controls;
         for (wxWindow* child : dialog.GetChildren()) {
           // Hidden controls are left out: two controls that take turns in one place, as Break and
           // Cancel do, would otherwise count as overlapping.
           if (!child->IsShown()) continue;
           controls.push_back(child);
           const wxRect place = child->GetRect();
           EXPECT_TRUE(client.Contains(place)) << "control " << child->GetId() << " lies outside";
           // The text of the status line changes during a job, so its best size at rest says too
           // little; its width is measured against the status texts below.
           if (child->GetId() != IDC_STATUS) {
             EXPECT_GE(place.width, child->GetBestSize().x) << "control " << child->GetId();
             EXPECT_GE(place.height, child->GetBestSize().y) << "control " << child->GetId();
           }
         }
         for (size_t i = 0; i < controls.size(); ++i) {
           // Starting at i + 1 compares each pair once and never a control with itself, which
           // would always intersect. Three controls give the pairs 0-1, 0-2 and 1-2.
           for (size_t j = i + 1; j < controls.size(); ++j) {
             EXPECT_FALSE(controls[i]->GetRect().Intersects(controls[j]->GetRect()))
                 << "controls " << controls[i]->GetId() << " and " << controls[j]->GetId();
           }
         }
         // The status line has room for every status a job shows.
         for (int id = MSG_WAITING; id <= MSG_USER_CONVERTING; ++id) {
           // The loop walks the ids by number, so a status message is measured only if its id lies
           // between MSG_WAITING and MSG_USER_CONVERTING.
           EXPECT_GE(dialog.Status()->GetSize().x,
                     dialog.Status()->GetTextExtent(ToWx(CatalogueText(GetParam(), id))).x)
               << "status message " << id;
         }
         // Break takes Cancel's place, whole, during a job.
         EXPECT_GE(dialog.Button(wxID_CANCEL)->GetSize().x,
                   dialog.Button(IDC_BREAK)->GetBestSize().x);
         dialog.Click(wxID_CANCEL);
       },
       "the main dialog");
  wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(LanguageIndex(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Languages, MainDialogLanguage,
                         testing::Values(LANG_JAPANESE, LANG_ENGLISH),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(info.param == LANG_JAPANESE ? "Japanese" : "English");
                         });

// wxWidgets keeps children in the order of their creation and tabs through them in that order,
// unless told otherwise. The whole list is compared, hidden controls included, so adding or moving
// a control means changing this list too.
TEST(MainDialog, TabOrderFollowsTheFieldsThenTheCommands) {
  TestKorvelDlg dialog;
  std::vector<int> ids;
  for (wxWindow* child : dialog.GetChildren()) ids.push_back(child->GetId());
  EXPECT_EQ(
      ids, (std::vector<int>{IDC_RECORD_FILE, IDC_RECORD_BROWSE, IDC_SAVE_FOLDER, IDC_FOLDER_BROWSE,
                             IDC_WRITE_VIEWS, wxID_OK, IDC_RECORD_LABEL, IDC_FOLDER_LABEL,
                             IDC_STATUS, IDC_PROGRESS, IDC_BREAK, wxID_CANCEL}));
}

TEST(MainDialog, FocusIsFirstOnTheRecordField) {
  TestKorvelDlg dialog;
  // Stays null if the action never runs, and then differs from the record field.
  wxWindow* focused = nullptr;
  When([&] { return dialog.IsShown(); },
       [&] {
         focused = wxWindow::FindFocus();
         dialog.Click(wxID_CANCEL);
       },
       "the main dialog");
  wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(1));
  EXPECT_EQ(focused, dialog.RecordField());
}

TEST(MainDialog, CarriesTheIconAndTheWindowMarkOnceInitialised) {
  TestKorvelDlg dialog;
  // Read before the dialog is shown, so that the 1 expected later proves the mark is set on the
  // way to showing it, not by the constructor.
  EXPECT_EQ(WindowMarkValue(dialog, kInstanceName), 0);
  When([&] { return dialog.IsShown(); },
       [&] {
         EXPECT_EQ(WindowMarkValue(dialog, kInstanceName), 1);
         std::vector<int> sizes;
         const wxIconBundle icons = dialog.GetIcons();
         for (size_t i = 0; i < icons.GetIconCount(); ++i)
           sizes.push_back(icons.GetIconByIndex(i).GetWidth());
         // Sorting makes the check independent of the order in the bundle. A missing, extra or
         // repeated size still fails.
         std::sort(sizes.begin(), sizes.end());
         EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 128, 256}));
         dialog.Click(wxID_CANCEL);
       },
       "the main dialog");
  wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(1));
}

// The act is a plain function pointer, so the lambdas in the table must capture nothing; the
// dialog reaches them as an argument.
struct IdleExit {
  const char* name;
  void (*act)(TestKorvelDlg&);
};

class MainDialogIdleExit : public testing::TestWithParam<IdleExit> {};

TEST_P(MainDialogIdleExit, EndsTheDialogAtOnce) {
  TestKorvelDlg dialog;
  When([&] { return dialog.IsShown(); }, [&] { GetParam().act(dialog); }, "the main dialog");
  // Starts at 0, which is not wxID_CANCEL, so the check cannot pass on the initial value.
  int result = 0;
  wxTEST_DIALOG(result = dialog.ShowModal(), ExpectLanguage(1));
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(dialog.Closing(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MainDialogIdleExit,
    testing::Values(IdleExit{"CancelButton", [](TestKorvelDlg& d) { d.Click(wxID_CANCEL); }},
                    IdleExit{"Escape", [](TestKorvelDlg& d) { d.PressEscape(); }},
                    IdleExit{"CloseBox", [](TestKorvelDlg& d) { d.PressCloseBox(); }}),
    [](const testing::TestParamInfo<IdleExit>& info) { return std::string(info.param.name); });

// An empty choice stands for a browse that was dismissed. With the field at "kept", a chosen file
// replaces it with /data/in/TIME0001.TXT, while no choice leaves "kept". The folder field must not
// change in either case.
TEST(MainDialog, RecordBrowseReplacesTheFieldOnlyWhenAFileIsChosen) {
  struct Case {
    std::optional<wxString> choice;
    const char* expected;
  };
  for (const Case& c : {Case{wxString("/data/in/TIME0001.TXT"), "/data/in/TIME0001.TXT"},
                        Case{std::nullopt, "kept"}}) {
    TestKorvelDlg dialog;
    // The answer to the browse is set before ShowModal, because the click comes from inside its
    // loop.
    dialog.fileChoice = c.choice;
    When([&] { return dialog.IsShown(); },
         [&] {
           dialog.SetFields("kept", "folder");
           dialog.Click(IDC_RECORD_BROWSE);
           // Checked straight after the click, so the browse handler must have updated the field
           // by the time Click returns.
           EXPECT_EQ(Utf8(dialog.RecordField()->GetValue()), c.expected);
           EXPECT_EQ(Utf8(dialog.FolderField()->GetValue()), "folder");
           dialog.Click(wxID_CANCEL);
         },
         "the main dialog");
    wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(1));
  }
}

TEST(MainDialog, FolderBrowseOpensOnTheCurrentFolderAndReplacesTheFieldWhenChosen) {
  struct Case {
    int language;
    std::optional<wxString> choice;
    const char* expected;
  };
  // Read once, before any dialog runs; each of the three cases must open its browser on this same
  // folder.
  const wxString current = ToWx(platform::CurrentFolder().Get());
  for (const Case& c : {Case{LANG_ENGLISH, wxString("/srv/reports"), "/srv/reports"},
                        Case{LANG_JAPANESE, wxString("/srv/reports"), "/srv/reports"},
                        Case{LANG_ENGLISH, std::nullopt, "/elsewhere"}}) {
    TestKorvelDlg dialog;
    dialog.folderChoice = c.choice;
    When([&] { return dialog.IsShown(); },
         [&] {
           // The field gets a folder other than the expected current one, so a browser opened on
           // the field's text would show up in the check after the loop. In the third case, where
           // nothing is chosen, this text must also survive.
           dialog.SetFields("record", "/elsewhere");
           dialog.Click(IDC_FOLDER_BROWSE);
           EXPECT_EQ(Utf8(dialog.FolderField()->GetValue()), c.expected);
           EXPECT_EQ(Utf8(dialog.RecordField()->GetValue()), "record");
           dialog.Click(wxID_CANCEL);
         },
         "the main dialog");
    wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(LanguageIndex(c.language)));
    // Exactly one browse is expected, and the assertion guards the indexing that follows.
    ASSERT_EQ(dialog.folderBrowses.size(), 1u);
    // The first of the pair is the title, which follows the language picked at start; the second
    // is the folder the browser opens on.
    EXPECT_EQ(Utf8(dialog.folderBrowses[0].first),
              Utf8(CatalogueText(c.language, MSG_FOLDER_BROWSER_TITLE)));
    EXPECT_EQ(Utf8(dialog.folderBrowses[0].second), Utf8(current))
        << "the folder browser opens on the current folder, not on the field's text";
  }
}

TEST(MainDialog, AboutEntryOfTheContextMenuOpensTheAboutBox) {
  TestKorvelDlg dialog;
  When([&] { return dialog.IsShown(); },
       [&] {
         // The caller owns the menu, while the item found in it belongs to the menu and is valid
         // only as long as the menu lives.
         std::unique_ptr<wxMenu> menu = dialog.CreateAboutMenu();
         ASSERT_NE(menu, nullptr);
         ASSERT_EQ(menu->GetMenuItemCount(), 1u);
         wxMenuItem* item = menu->FindItemByPosition(0);
         EXPECT_EQ(item->GetId(), IDM_ABOUTBOX);
         EXPECT_EQ(Utf8(item->GetItemLabel()), Utf8(CatalogueText(LANG_ENGLISH, MSG_ABOUT_MENU)));
         // The menu is not popped up, since that would wait for a user. The event its entry would
         // send goes straight to the dialog.
         wxCommandEvent chosen(wxEVT_MENU, IDM_ABOUTBOX);
         dialog.ProcessWindowEvent(chosen);
         dialog.Click(wxID_CANCEL);
       },
       "the main dialog");
  // The dialogs are expected in this order: the language choice first, then the about box opened
  // by the menu event.
  wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(1), ExpectAbout());
}

TEST(MainDialog, CommandsSixteenToThirtyOneOpenTheAboutBoxOthersDoNot) {
  TestKorvelDlg dialog;
  When([&] { return dialog.IsShown(); },
       [&] {
         // 15 and 32 lie just outside the range, 16 and 31 are its ends, 17 lies inside and 0xF060
         // far above. Only 16, 17 and 31 open a box.
         for (unsigned id : {15u, 16u, 17u, 31u, 32u, 0xF060u}) dialog.OnSysCommand(id);
         dialog.Click(wxID_CANCEL);
       },
       "the main dialog");
  // Exactly three about boxes: an unexpected fourth would fail the test.
  wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(1), ExpectAbout(), ExpectAbout(), ExpectAbout());
}

TEST(MainDialog, EmptyAboutTextGivesNoContextMenu) {
  TestKorvelDlg dialog;
  When([&] { return dialog.IsShown(); },
       [&] {
         // A language that answers every id with an empty text.
         dialog.Job().SetLanguage(std::make_unique<CLangHolder>(std::make_unique<CLangBase>()));
         // With no text for the entry the result is null, not an empty menu, so a caller has to
         // test it before use. The language is swapped only once the dialog is shown, after the
         // choice at start has set its own.
         EXPECT_EQ(dialog.CreateAboutMenu(), nullptr);
         dialog.Click(wxID_CANCEL);
       },
       "the main dialog");
  wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(1));
}

}  // namespace
}  // namespace gui_test
