/*
 * Inspects each modal dialog in place of a user and returns the button id it is to be closed with.
 * The checks are non-fatal, so a mismatch is recorded and the function still reaches its return;
 * the returned id travels back through the hook's Enter as the dialog's result. Contents are
 * gathered from the live child windows and compared as UTF-8 strings or whole lists, which covers
 * count, order and text at once.
 */
#include "gui/support/Expectations.h"

#include "gui/support/JobSteps.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "ui/AppIdentity.h"
#include "ui/UiIds.h"
#include "ui/WxText.h"

namespace gui_test {

namespace {

// Looks at direct children only and keeps their order in the parent, which the list comparisons
// below depend on.
template <class T>
std::vector<T*> ChildrenOf(wxWindow* parent) {
  std::vector<T*> found;
  for (wxWindow* child : parent->GetChildren()) {
    if (T* typed = dynamic_cast<T*>(child)) found.push_back(typed);
  }
  return found;
}

}  // namespace

int ExpectLanguage::OnInvoked(CLangSelDlg* dialog) const {
  EXPECT_EQ(Utf8(dialog->GetTitle()), "Korvel");
  auto* combo = dynamic_cast<wxChoice*>(dialog->FindWindow(IDC_LANG_COMBO));
  if (combo == nullptr) {
    // Everything after this needs the list, so its absence ends the check with a cancel instead of
    // a null dereference.
    ADD_FAILURE() << "the language dialog has no language list";
    return wxID_CANCEL;
  }
  EXPECT_EQ(combo->GetCount(), 2u);
  // EXPECT_EQ does not stop the function, so the count is tested again before indexing; GetString
  // with a bad index would raise a toolkit assertion on top.
  if (combo->GetCount() == 2) {
    EXPECT_EQ(Utf8(combo->GetString(0)), "Japanese");
    EXPECT_EQ(Utf8(combo->GetString(1)), "English");
  }
  EXPECT_EQ(combo->GetSelection(), 0) << "Japanese is preselected";
  // Template order, which is the tab order: OK, the list, the label.
  const wxWindowList& children = dialog->GetChildren();
  EXPECT_EQ(children.size(), 3u);
  // The same guard as for the list: the child windows are indexed only when all three exist.
  if (children.size() == 3) {
    EXPECT_EQ(children[0]->GetId(), wxID_OK);
    EXPECT_EQ(children[1]->GetId(), IDC_LANG_COMBO);
    EXPECT_NE(dynamic_cast<wxStaticText*>(children[2]), nullptr);
  }
  std::vector<std::string> labels;
  for (wxStaticText* text : ChildrenOf<wxStaticText>(dialog))
    labels.push_back(Utf8(text->GetLabel()));
  EXPECT_EQ(labels, std::vector<std::string>{"Select Language:"});
  std::vector<std::string> buttons;
  for (wxButton* button : ChildrenOf<wxButton>(dialog)) buttons.push_back(Utf8(button->GetLabel()));
  EXPECT_EQ(buttons, std::vector<std::string>{"OK"});
  // A negative index leaves the preselected entry alone. This comes after the checks, which would
  // otherwise see the test's choice instead of the initial one.
  if (index_ >= 0) combo->SetSelection(index_);
  return answer_;
}

int ExpectMessage::OnInvoked(wxMessageDialog* box) const {
  EXPECT_EQ(Utf8(box->GetMessage()), Utf8(ToWx(text_)));
  EXPECT_EQ(Utf8(box->GetCaption()), kAppName);
  // Only these bits are compared, so others do not matter: wxOK | wxICON_ERROR | wxCENTRE is
  // reduced to wxOK | wxICON_ERROR and matches kErrorBox.
  const long shown =
      wxOK | wxYES_NO | wxICON_ERROR | wxICON_WARNING | wxICON_INFORMATION | wxICON_QUESTION;
  EXPECT_EQ(box->GetMessageDialogStyle() & shown, style_) << "buttons and icon";
  // Calling an empty std::function throws, hence the test for the default argument.
  if (whileShown_) whileShown_();
  return answer_;
}

int ExpectFileDialog::OnInvoked(wxFileDialog* dialog) const {
  EXPECT_EQ(Utf8(dialog->GetWildcard()),
            "Log Files (TIMExxxx.TXT)|*.TXT|User Files (USERxxxx.TXT)|*.TXT");
  EXPECT_EQ(dialog->GetFilterIndex(), 0);
  EXPECT_TRUE(dialog->HasFlag(wxFD_OPEN));
  EXPECT_TRUE(dialog->HasFlag(wxFD_MULTIPLE)) << "several files make one job";
  wxArrayString names;
  // The chooser has not been run at this point, so a name found here could only come from its
  // setup.
  dialog->GetFilenames(names);
  EXPECT_TRUE(names.empty()) << "no initial file name";
  EXPECT_EQ(dialog->GetParent(), nullptr) << "no parent of its own";
  EXPECT_EQ(Utf8(dialog->GetMessage()), "")
      << "the system's title, no English prompt of the toolkit's";
  return answer_;
}

int ExpectDirDialog::OnInvoked(wxDirDialog* dialog) const {
  EXPECT_EQ(Utf8(dialog->GetMessage()), Utf8(title_));
  return answer_;
}

int ExpectAbout::OnInvoked(CAboutDlg* dialog) const {
  EXPECT_EQ(Utf8(dialog->GetTitle()), "") << "the about box has no caption";
  std::vector<std::string> texts;
  for (wxStaticText* text : ChildrenOf<wxStaticText>(dialog))
    texts.push_back(Utf8(text->GetLabel()));
  // One comparison requires exactly two labels, the version before the notice.
  EXPECT_EQ(texts, (std::vector<std::string>{kAboutVersion, kMakerNotice}));
  const std::vector<wxStaticBitmap*> icons = ChildrenOf<wxStaticBitmap>(dialog);
  EXPECT_EQ(icons.size(), 1u);
  // A missing icon is already reported by the count; the guard keeps icons[0] from reading an
  // empty vector.
  if (!icons.empty()) {
    EXPECT_TRUE(icons[0]->GetBitmap().IsOk());
  }
  std::vector<std::string> buttons;
  for (wxButton* button : ChildrenOf<wxButton>(dialog)) buttons.push_back(Utf8(button->GetLabel()));
  EXPECT_EQ(buttons, std::vector<std::string>{"OK"});
  return wxID_OK;
}

}  // namespace gui_test
