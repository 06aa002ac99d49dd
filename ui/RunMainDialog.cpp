#include "ui/RunMainDialog.h"

#include "ui/KorvelDlg.h"

void RunMainDialog(const std::function<void(wxWindow*)>& setTopWindow) {
  CKorvelDlg dialog;
  setTopWindow(&dialog);
  dialog.ShowModal();  // the result is not needed
  setTopWindow(nullptr);
}
