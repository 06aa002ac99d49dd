#include "gui/support/DialogHook.h"

#include "ui/KorvelDlg.h"

namespace gui_test {

int KorvelTestHook::Enter(wxDialog* dialog) {
  if (dynamic_cast<CKorvelDlg*>(dialog) != nullptr) return wxID_NONE;
  const int answer = wxTestingModalHook::Enter(dialog);
  if (answer == kShowForReal) return wxID_NONE;
  // wxID_NONE here means the dialog was not expected: it has been reported.
  return answer == wxID_NONE ? wxID_CANCEL : answer;
}

void KorvelTestHook::ReportFailure(const wxString& message) {
  ADD_FAILURE_AT(file_, line_) << message.utf8_str();
}

}  // namespace gui_test
