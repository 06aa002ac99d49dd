/*
 * Runs a modal list of names with a single OK button and hands back the index picked. The
 * constructor builds the controls with an empty list, and ShowModal fills it from m_saLang, so a
 * caller sets m_saLang and m_pnSel between the two. OK, Escape and the close box each end the
 * dialog through EndModal.
 */
#include "ui/LangSelDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/AppIdentity.h"
#include "ui/ProgramIcon.h"
#include "ui/UiIds.h"

CLangSelDlg::CLangSelDlg()
    : wxDialog(nullptr, wxID_ANY, kDialogCaption, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX),
      m_hIcon(ProgramIcon()) {
  // Created in template order, which is the tab order.
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  m_LangCombo = new wxChoice(this, IDC_LANG_COMBO);
  auto* label = new wxStaticText(this, wxID_ANY, "Select Language:");

  const wxSize unit = ConvertDialogToPixels(wxSize(1, 1));
  // Converted in one piece: multiplying the rounded unit by 102 would multiply its rounding error
  // too.
  m_LangCombo->SetMinSize(wxSize(ConvertDialogToPixels(wxSize(102, 0)).x, -1));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(m_LangCombo, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12 * unit.x);
  row->Add(ok, 0, wxALIGN_CENTER_VERTICAL);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, 8 * unit.x);
  top->Add(row, 0, wxEXPAND | wxALL, 8 * unit.x);
  SetSizer(top);

  Bind(wxEVT_BUTTON, &CLangSelDlg::OnLangSelOk, this, wxID_OK);
  // No Cancel button: Escape and the close box cancel. The toolkit would
  // otherwise answer Escape with the only button there is, OK.
  SetEscapeId(wxID_NONE);
  // The hook sees a key before the focused control does.
  Bind(wxEVT_CHAR_HOOK, &CLangSelDlg::OnCharHook, this);
  Bind(wxEVT_CLOSE_WINDOW, &CLangSelDlg::OnClose, this);
}

int CLangSelDlg::ShowModal() {
  OnInitDialog();
  const int result = wxDialog::ShowModal();
  if (result == wxID_OK && m_pnSel != nullptr) *m_pnSel = m_LangCombo->GetSelection();
  return result;
}

bool CLangSelDlg::OnInitDialog() {
  SetIcons(m_hIcon);
  // Emptied first so that a second run does not list the names twice.
  m_LangCombo->Clear();
  for (const wxString& name : m_saLang) m_LangCombo->Append(name);
  m_LangCombo->SetSelection(0);
  // The window is fitted only now, with the names in the list.
  GetSizer()->SetSizeHints(this);
  Centre();
  return true;
}

void CLangSelDlg::OnLangSelOk(wxCommandEvent&) { EndModal(wxID_OK); }

void CLangSelDlg::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) {
    EndModal(wxID_CANCEL);
    return;
  }
  // Other keys go on to the controls.
  event.Skip();
}

void CLangSelDlg::OnClose(wxCloseEvent&) {
  if (IsModal()) EndModal(wxID_CANCEL);
}
