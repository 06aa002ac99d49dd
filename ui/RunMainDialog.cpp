#include "ui/RunMainDialog.h"

#include "ui/KorvelDlg.h"

void RunMainDialog(const std::function<void(wxWindow*)>& setTopWindow, const wxString& recordFile) {
  CKorvelDlg dialog;
  // Shown in the field once the language is chosen; nothing else changes.
  if (!recordFile.empty()) dialog.SetRecordFileText(recordFile);
  setTopWindow(&dialog);
  dialog.ShowModal();  // the result is not needed
  setTopWindow(nullptr);
}
