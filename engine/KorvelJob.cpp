#include "engine/KorvelJob.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>

#include "engine/OutputNames.h"
#include "platform/FileSystem.h"
#include "platform/FileWriter.h"
#include "platform/TextReader.h"

CKorvelJob::CKorvelJob() : m_WorkBuf(new char[kWorkBufSize]) {}

CKorvelJob::~CKorvelJob() { FreeIndex(); }

void CKorvelJob::FreeIndex() {
  std::free(m_pIndex);
  m_pIndex = nullptr;
  m_nIndexCapacity = 0;
}

const CLangBase* CKorvelJob::Language() const {
  return m_pLang != nullptr ? m_pLang->m_pLang.get() : nullptr;
}

std::u16string CKorvelJob::Message(int id) const {
  std::u16string text;
  if (const CLangBase* lang = Language()) lang->GetString(text, id);
  return text;
}

void CKorvelJob::ShowStatus(int id) { SetStatusText(Message(id)); }

void CKorvelJob::ShowError(int id) { ShowMessageBox(Message(id), MessageKind::Error); }

void CKorvelJob::ShowSystemError(int id, int systemError) {
  m_nLastSystemError = systemError;
  ShowError(id);
  m_nLastSystemError = 0;
}

void CKorvelJob::UpdateProgress(int pos) {
  if (GetProgressPos() != pos) SetProgressPos(pos);
}

void CKorvelJob::WaitBeforeCompletion() { std::this_thread::sleep_for(std::chrono::seconds(1)); }

// Grows the index geometrically, so memory is spent only on entries found and
// an announced number far beyond the file's contents costs nothing.
bool CKorvelJob::GrowIndex(size_t needed) {
  if (needed <= m_nIndexCapacity) return true;
  constexpr size_t kMaxEntries = INT_MAX;  // m_nRecords is an int
  if (needed > kMaxEntries) return false;
  size_t capacity = std::max<size_t>({needed, m_nIndexCapacity * 2, 1024});
  capacity = std::min(capacity, kMaxEntries);
  void* grown = std::realloc(m_pIndex, capacity * sizeof(RecordIndex));
  if (grown == nullptr) return false;
  m_pIndex = static_cast<RecordIndex*>(grown);
  m_nIndexCapacity = capacity;
  return true;
}

int CKorvelJob::WriteReportFromWorkFile(const std::u16string& reportName, const ReportPiece& header,
                                        const ReportPiece& footer) {
  const std::u16string folder = m_CurrentFolder.Get();
  const std::u16string workPath = platform::JoinPath(folder, kWorkFileName);
  platform::TextReader work;
  platform::TextWriter report;
  if (!work.Open(workPath) || !report.CreateWhole(platform::JoinPath(folder, reportName))) {
    ShowSystemError(MSG_WORK_FILE_NOT_OPENED, work.IsOpen() ? report.Error() : work.Error());
    return 0;
  }
  report.WriteText(header.bytes, header.Size());
  for (size_t got; (got = work.Read(m_WorkBuf.get(), kWorkBufSize)) > 0;) {
    if (!report.WriteText(m_WorkBuf.get(), got)) break;
  }
  report.WriteText(footer.bytes, footer.Size());
  // A report cut short by a full disk or a read error is a failure: it never
  // appears under its name, and its work file stays so that nothing is lost.
  if (work.ReadFailed() || !report.Commit()) {
    report.Abandon();
    ShowSystemError(MSG_WORK_FILE_NOT_OPENED, work.ReadFailed() ? work.Error() : report.Error());
    return 0;
  }
  work.Close();
  platform::RemoveFile(workPath);
  m_CurrentFolder.Enter(kParentFolder);
  return 1;
}
