// The scan of access record files into the index of valid records.
#include "engine/RecordFileScan.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>

#include "engine/RecordFileFormat.h"
#include "engine/RecordMerge.h"
#include "engine/RecordScan.h"
#include "platform/DateCheck.h"
#include "platform/Utf.h"

namespace {

std::u16string Decimal(long long value) { return platform::FromAscii(std::to_string(value)); }

}  // namespace

StepResult CKorvelJob::ReadRecordData(const std::vector<std::u16string>& recordPaths) {
  ShowStatus(MSG_RECORD_READING);
  SetProgressPos(0);
  FreeIndex();
  m_nRecords = 0;
  const int files = static_cast<int>(recordPaths.size());
  if (files == 1) {
    RecordScan scan(recordPaths, false, false);
    return EndStep(RecordFileScan(*this, scan, {0, 1, nullptr}).Run());
  }
  // The index of several files is built in their order, each record once;
  // the lines of the files are read ahead, unless the job runs serially.
  RecordMerge merge(recordPaths);
  RecordScan scan(recordPaths, true, m_Options.readAhead);
  for (int file = 0; file < files; ++file) {
    ConcernRecordFile(file);
    const StepResult step = RecordFileScan(*this, scan, {file, files, &merge}).Run();
    if (step != StepResult::Done || m_bRunning == 0) return EndStep(step);
  }
  return EndStep(StepResult::Done);
}

CKorvelJob::RecordFileScan::RecordFileScan(CKorvelJob& job, RecordScan& scan, const Part& part)
    : m_Job(job), m_Scan(scan), m_Part(part), m_Base(job.m_nRecords) {}

StepResult CKorvelJob::RecordFileScan::Run() {
  if (!Start()) return StepResult::Failed;
  const StepResult read = ScanRecords();
  if (read != StepResult::Done) return read;
  if (m_Valid != m_Total) {
    const std::u16string question = m_Job.Message(MSG_COUNT_QUESTION) +
                                    m_Job.Message(MSG_TOTAL_RECORDS) + Decimal(m_Total) + u"\n" +
                                    m_Job.Message(MSG_VALID_RECORDS) + Decimal(m_Valid) + u"\n";
    if (m_Job.ShowMessage(MSG_COUNT_QUESTION, MessageKind::CountQuestion, question) !=
        MessageAnswer::Yes)
      return StepResult::Failed;
  }
  m_Job.m_nRecords = static_cast<int>(m_Base + m_Kept);
  m_Job.SetProgressPos((100 * (m_Part.file + 1)) / m_Part.files);
  return StepResult::Done;
}

bool CKorvelJob::RecordFileScan::Start() {
  FirstLine first;
  int error = 0;
  if (!m_Scan.OpenNext(error)) {
    m_Job.ShowSystemError(MSG_RECORD_NOT_OPENED, error);
    return false;
  }
  if (!m_Scan.ReadFirstLine(first, error)) {
    m_Job.ShowSystemError(MSG_RECORD_NOT_LOADED, error);
    return false;
  }
  if (!first.hasTotalKey) {
    m_Job.ShowError(MSG_RECORD_NOT_LOADED);
    return false;
  }
  m_Total = first.total;
  if (m_Part.merge == nullptr) m_Job.m_nRecords = m_Total;
  if (m_Total == 0) {
    m_Job.ShowError(MSG_NO_RECORD_DATA);
    return false;
  }
  if (m_Total < 0 || !m_Job.GrowIndex(static_cast<size_t>(m_Base) +
                                      std::min(static_cast<size_t>(m_Total), size_t{4096}))) {
    m_Job.ShowError(MSG_NO_MEMORY);
    return false;
  }
  return true;
}

StepResult CKorvelJob::RecordFileScan::ScanRecords() {
  for (ScannedLine scanned; m_Scan.Next(scanned);) {
    if (scanned.kind != ScannedLine::Kind::TimeLine) {
      // A slot whose date failed is overwritten, flag included, by the next record.
      if (m_HaveCurrent) m_Job.m_pIndex[m_Current].hasPhoto = 1;
      continue;
    }
    if (!DecideCurrent()) return RecordNotLoaded(0);
    if (!BeginRecord(scanned)) return StepResult::Failed;
    const long long filePos = std::min<long long>(100, m_Valid * 100 / m_Total);
    m_Job.UpdateProgress(static_cast<int>((100LL * m_Part.file + filePos) / m_Part.files));
    if (m_Job.m_bRunning == 0) return StepResult::Stopped;
  }
  if (m_Scan.ReadFailed()) return RecordNotLoaded(m_Scan.Error());
  return DecideCurrent() ? StepResult::Done : RecordNotLoaded(0);
}

bool CKorvelJob::RecordFileScan::BeginRecord(const ScannedLine& scanned) {
  // More time lines than announced: grow, so the question shows the true count.
  if (scanned.offset > kMaxRecordOffset ||
      !m_Job.GrowIndex(static_cast<size_t>(m_Base + m_Kept) + 1)) {
    m_Job.ShowError(MSG_NO_MEMORY);
    return false;
  }
  m_Current = m_Base + m_Kept;
  RecordIndex& entry = m_Job.m_pIndex[m_Current];
  entry.time = platform::RecordTime::FromDigits(scanned.digits);
  entry.offset = scanned.offset;
  entry.file = static_cast<uint64_t>(m_Part.file);
  entry.hasPhoto = 0;
  m_HaveCurrent = true;
  m_CurrentValid = platform::IsValidRecordDate(entry.time.Digits());
  m_CurrentHash = scanned.hash;
  if (m_CurrentValid && m_Part.merge != nullptr) m_Part.merge->Prefetch(m_CurrentHash);
  if (m_CurrentValid) {
    ++m_Valid;
    ++m_Kept;
  }
  return true;
}

bool CKorvelJob::RecordFileScan::DecideCurrent() {
  if (m_Part.merge == nullptr || !m_CurrentValid) return true;
  const RecordIndex& entry = m_Job.m_pIndex[m_Current];
  const RecordMerge::Verdict verdict =
      m_Part.merge->Decide(m_Part.file, entry.offset, entry.hasPhoto != 0, m_CurrentHash);
  if (verdict == RecordMerge::Verdict::Repeat) {
    --m_Kept;  // its entry is taken by the next
    ++m_Job.m_Tally.repeats;
  }
  return verdict != RecordMerge::Verdict::ReadFailed;
}

StepResult CKorvelJob::RecordFileScan::RecordNotLoaded(int systemError) {
  m_Job.ShowSystemError(MSG_RECORD_NOT_LOADED, systemError);
  return StepResult::Failed;
}
