// Starting, stopping and ending a conversion job.
#include <optional>
#include <system_error>

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "platform/Environment.h"
#include "ui/WxText.h"

#include "ui/FileBrowser.h"
#include "ui/KorvelDlg.h"
#include "ui/RunningJob.h"

void CKorvelDlg::OnBnClickedOk() {
  // The disabled OK button is the usual guard; a start command that reaches
  // the dialog another way during a job is ignored.
  if (m_pThread != nullptr) return;
  SetControlState(ControlState::Running);
  JobOptions options;
  // The check box writes every view, the attendance book among them.
  options.writeSpreadsheets = options.writePages = options.writeWorkbooks =
      options.writeAttendance = m_WriteViews->GetValue();
  if (const std::optional<int> writers = platform::PhotoWritersSetting()) {
    options.SetWriters(*writers);
  }
  m_Job.SetOptions(options);
  // Set before the worker starts, so a Break or Cancel made before its
  // first step is not lost.
  m_Job.Arm();
  // From here a later start's files are refused with this job's language.
  MarkJobRunning(Message(MSG_VIEW_PAGE_LANGUAGE));
  try {
    m_pThread = std::make_unique<std::thread>([this] { CKorvelJob::ConvertThread(m_Job); });
  } catch (const std::system_error&) {
    MarkNoJobRunning();
    m_Job.Stop();
    SetControlState(ControlState::Idle);
  }
}

void CKorvelDlg::OnBnClickedBreak() { m_Job.Stop(); }

void CKorvelDlg::OnBnClickedCancel() {
  if (m_bClosing) return;
  m_bClosing = 1;
  if (m_pThread != nullptr) {
    // Ask the job to stop; the dialog ends once the job's end is handled.
    m_Job.Stop();
    return;
  }
  EndDialogWhenFree(wxID_CANCEL);
}

void CKorvelDlg::OnConvertDone(JobResult result) {
  // The worker posts its end as its last act, so this wait is short; the
  // thread is released only after it.
  if (m_pThread != nullptr) {
    if (m_pThread->joinable()) m_pThread->join();
    m_pThread.reset();
  }
  m_Job.Stop();
  // A dialog that ends now takes no more files: the mark stays until then.
  if (result != JobResult::Completed && !m_bClosing) MarkNoJobRunning();
  if (result == JobResult::Completed) {
    // The job's own page, or the save folder it wrote into (not the job
    // folder); also after Cancel.
    const CKorvelJob::OutputPlace place = m_Job.OutputToShow();
    if (place.page) {
      OpenPage(ToWx(place.path), ToWx(place.saveFolder));
    } else {
      OpenSaveFolder(ToWx(place.path));
    }
    EndDialogWhenFree(wxID_OK);
  } else if (m_bClosing) {
    EndDialogWhenFree(wxID_CANCEL);
  }
  SetControlState(ControlState::Idle);
  if (result == JobResult::Failed) SelectRefusedRecordFile();
}

void CKorvelDlg::SelectRefusedRecordFile() {
  // Of several files, the one the box was about; one file is the whole field.
  const int refused = m_Job.RefusedRecordFile();
  const std::vector<std::u16string>& files = m_Job.RecordFileTexts();
  if (refused < 0 || files.size() < 2) return;
  const wxString name = ToWx(files[static_cast<size_t>(refused)]);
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

void CKorvelDlg::OpenPage(const wxString& file, const wxString& folderElse) {
  OpenPageElseFolder(std::string(file.utf8_str()), std::string(folderElse.utf8_str()));
}

void CKorvelDlg::OpenSaveFolder(const wxString& folder) {
  OpenInFileBrowser(std::string(folder.utf8_str()));
}
