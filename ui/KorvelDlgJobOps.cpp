// The seven operations by which the worker reaches the dialog. Each runs on
// the GUI thread while the worker waits, except the end of the job, which
// is posted, and the reading of the bar's position, which is kept here.
#include <algorithm>

#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/GuiThreadCall.h"
#include "ui/JobMessageBox.h"
#include "ui/KorvelDlg.h"
#include "ui/WxText.h"

std::u16string CKorvelDlg::GetRecordFileText() {
  return CallOnGuiThread(*this, [this] { return FromWx(m_RecordFile->GetValue()); });
}

std::u16string CKorvelDlg::GetSaveFolderText() {
  return CallOnGuiThread(*this, [this] { return FromWx(m_SaveFolder->GetValue()); });
}

void CKorvelDlg::SetStatusText(const std::u16string& text) {
  CallOnGuiThread(*this, [this, &text] { m_Status->SetLabelText(ToWx(text)); });
}

int CKorvelDlg::GetProgressPos() { return m_nProgressPos; }

void CKorvelDlg::SetProgressPos(int pos) {
  // The bar's range is 0 to 100; positions outside it are pinned, as the
  // Windows control did.
  const int shown = std::clamp(pos, 0, 100);
  CallOnGuiThread(*this, [this, shown] { m_Progress->SetValue(shown); });
  m_nProgressPos = shown;
}

MessageAnswer CKorvelDlg::ShowMessageBox(const std::u16string& text, MessageKind kind) {
  return CallOnGuiThread(*this, [this, &text, kind] { return ShowJobMessageBox(this, text, kind); });
}

void CKorvelDlg::PostConvertDone(int result) {
  CallAfter([this, result] { OnConvertDone(result); });
}
