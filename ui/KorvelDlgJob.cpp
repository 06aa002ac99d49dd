// Starting, stopping and ending a conversion job.
#include <system_error>

#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "ui/WxText.h"

#include "ui/FileBrowser.h"
#include "ui/KorvelDlg.h"

void CKorvelDlg::OnBnClickedOk() {
  // The disabled OK button is the usual guard; a start command that reaches
  // the dialog another way during a job is ignored.
  if (m_pThread != nullptr) return;
  SetControlState(0);
  m_bWriteSpreadsheets = m_bWritePages = m_bWriteWorkbooks = m_WriteViews->GetValue();
  m_bWriteAttendance = m_WriteViews->GetValue();
  // Set before the worker starts, so a Break or Cancel made before its
  // first step is not lost.
  m_bRunning = 1;
  try {
    m_pThread = std::make_unique<std::thread>([this] { ConvertThread(*this); });
  } catch (const std::system_error&) {
    m_bRunning = 0;
    SetControlState(1);
  }
}

void CKorvelDlg::OnBnClickedBreak() { m_bRunning = 0; }

void CKorvelDlg::OnBnClickedCancel() {
  if (m_bClosing) return;
  m_bClosing = 1;
  if (m_pThread != nullptr) {
    // Ask the job to stop; the dialog ends once the job's end is handled.
    m_bRunning = 0;
    return;
  }
  EndDialogWhenFree(wxID_CANCEL);
}

void CKorvelDlg::OnConvertDone(int result) {
  // The worker posts its end as its last act, so this wait is short; the
  // index and the thread are released only after it.
  if (m_pThread != nullptr) {
    if (m_pThread->joinable()) m_pThread->join();
    m_pThread.reset();
  }
  FreeIndex();
  m_bRunning = 0;
  if (result == JOB_COMPLETED) {
    // The job's own page, or the save folder it wrote into (not the job
    // folder); also after Cancel.
    const OutputPlace place = OutputToShow();
    if (place.page) {
      OpenPage(ToWx(place.path));
    } else {
      OpenSaveFolder(ToWx(place.path));
    }
    EndDialogWhenFree(wxID_OK);
  } else if (m_bClosing) {
    EndDialogWhenFree(wxID_CANCEL);
  }
  SetControlState(1);
  if (result == JOB_FAILED) SelectRefusedRecordFile();
}

void CKorvelDlg::SelectRefusedRecordFile() {
  // Of several files, the one the box was about; one file is the whole field.
  const int refused = RefusedRecordFile();
  if (refused < 0 || RecordFileTexts().size() < 2) return;
  const wxString name = ToWx(RecordFileTexts()[static_cast<size_t>(refused)]);
  const size_t quote = m_RecordFile->GetValue().find(wxT('"') + name + wxT('"'));
  if (quote == wxString::npos) return;
  const auto from = static_cast<long>(quote) + 1;
  m_RecordFile->SetFocus();
  m_RecordFile->SetSelection(from, from + static_cast<long>(name.length()));
}

void CKorvelDlg::EndDialogWhenFree(int code) {
  // A nested modal loop (the about box) must end before this one can.
  if (m_nOpenBoxes > 0) {
    m_nPendingEnd = code;
    return;
  }
  EndModal(code);
}

void CKorvelDlg::OpenPage(const wxString& file) {
  wxLaunchDefaultBrowser(wxFileName::FileNameToURL(wxFileName(file)));
}

void CKorvelDlg::OpenSaveFolder(const wxString& folder) {
  OpenInFileBrowser(std::string(folder.utf8_str()));
}
