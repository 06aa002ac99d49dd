#include "engine/KorvelJob.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/OutputNames.h"
#include "platform/FileSystem.h"
#include "platform/FileWriter.h"
#include "platform/TextReader.h"

CKorvelJob::CKorvelJob(JobHost& host) : m_Host(host), m_WorkBuf(new char[kWorkBufSize]) {}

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

MessageAnswer CKorvelJob::ShowMessage(int id, MessageKind kind, std::u16string text,
                                      int systemError) {
  JobMessage message;
  message.id = id;
  message.kind = kind;
  message.text = std::move(text);
  message.systemError = systemError;
  message.recordFile = m_RecordFileConcerned;
  return m_Host.Show(message);
}

void CKorvelJob::ShowSystemError(int id, int systemError) {
  ShowMessage(id, MessageKind::Error, Message(id), systemError);
}

void CKorvelJob::UpdateProgress(int pos) {
  if (GetProgressPos() != pos) SetProgressPos(pos);
}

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

bool CKorvelJob::WriteReportFromWorkFile(const std::u16string& reportName,
                                         const ReportPiece& header, const ReportPiece& footer) {
  const std::u16string folder = m_CurrentFolder.Get();
  const std::u16string workPath = platform::JoinPath(folder, kWorkFileName);
  // Read back through the handle that wrote it, never by its name.
  // A work file whose name someone else took meanwhile is not the job's.
  platform::TextReader& work = m_WorkFile;
  platform::TextWriter report;
  const bool ours = work.ReadsFileAt(workPath);
  if (!ours || !report.CreateWhole(platform::JoinPath(folder, reportName))) {
    ShowSystemError(MSG_WORK_FILE_NOT_OPENED, ours ? report.Error() : work.Error());
    return false;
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
    return false;
  }
  work.Close();
  platform::RemoveFile(workPath);
  m_CurrentFolder.Enter(kParentFolder);
  return true;
}
