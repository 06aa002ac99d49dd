// The language selection dialog shown at every start: fixed English texts,
// the language names in list order, the first one preselected.
#pragma once

#include <vector>

#include <wx/dialog.h>
#include <wx/iconbndl.h>

class wxChoice;

class CLangSelDlg : public wxDialog {
 public:
  CLangSelDlg();

  // Fills the list, then runs the dialog. When it ends with wxID_OK the
  // selected index is stored through m_pnSel, however it was ended, so a
  // test that answers the dialog without showing it sees the same result.
  int ShowModal() override;
  bool OnInitDialog();

  wxIconBundle m_hIcon;
  std::vector<wxString> m_saLang;
  int* m_pnSel = nullptr;

 private:
  void OnLangSelOk(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnClose(wxCloseEvent& event);

  wxChoice* m_LangCombo = nullptr;
};
