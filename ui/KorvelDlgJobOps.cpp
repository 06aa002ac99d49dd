// The seven operations by which the worker reaches the dialog. Field reads
// and message boxes run on the GUI thread while the worker waits; the status
// line, the bar and the end of the job are posted without waiting, in the
// order given; the bar's position is kept here.
//
// None of them outlives the dialog's event loop: once it has ended (or the
// dialog goes away) a waiting read gives an empty text and a waiting box the
// answer of a box closed without one, so the job ends at its next step.
#include <algorithm>
#include <chrono>
#include <thread>

#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/GuiThreadCall.h"
#include "ui/JobMessageBox.h"
#include "ui/KorvelDlg.h"
#include "ui/RecordFileList.h"
#include "ui/WxText.h"

std::vector<std::u16string> CKorvelDlg::GetRecordFiles() {
  return SplitRecordFileText(CallOnGuiThread(
      *this, m_pGuiCalls, [this] { return FromWx(m_RecordFile->GetValue()); }, std::u16string()));
}

std::u16string CKorvelDlg::GetSaveFolderText() {
  return CallOnGuiThread(
      *this, m_pGuiCalls, [this] { return FromWx(m_SaveFolder->GetValue()); }, std::u16string());
}

void CKorvelDlg::SetStatus(int id) { SetStatusText(Message(id)); }

void CKorvelDlg::SetStatusText(const std::u16string& text) {
  PostToGuiThread(*this, m_pGuiCalls, [this, text] { m_Status->SetLabelText(ToWx(text)); });
}

int CKorvelDlg::GetProgressPos() { return m_nProgressPos; }

void CKorvelDlg::SetProgressPos(int pos) {
  // The bar's range is 0 to 100; positions outside it are pinned, as the
  // Windows control did.
  const int shown = std::clamp(pos, 0, 100);
  PostToGuiThread(*this, m_pGuiCalls, [this, shown] { m_Progress->SetValue(shown); });
  m_nProgressPos = shown;
}

// The dialog shows the catalogue text alone, as the Windows program did.
MessageAnswer CKorvelDlg::Show(const JobMessage& message) {
  const std::u16string& text = message.text;
  const MessageKind kind = message.kind;
  return CallOnGuiThread(
      *this, m_pGuiCalls, [this, text, kind] { return ShowJobMessageBox(this, text, kind); },
      MessageBoxAnswer(wxID_CANCEL, kind));
}

void CKorvelDlg::PostConvertDone(JobResult result) {
  PostToGuiThread(*this, m_pGuiCalls, [this, result] { OnConvertDone(result); });
}

void CKorvelDlg::WaitBeforeCompletion() { std::this_thread::sleep_for(std::chrono::seconds(1)); }
