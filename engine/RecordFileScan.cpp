// The scan of an access record file into the index of valid records.
#include <algorithm>
#include <cctype>
#include <climits>
#include <string>

#include "engine/KorvelJob.h"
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
    return EndStep(ScanRecordFile(scan, {0, 1, nullptr}));
  }
  // The index of several files is built in their order, each record once;
  // the lines of the files are read ahead, unless the job runs serially.
  RecordMerge merge(recordPaths);
  RecordScan scan(recordPaths, true, m_Options.readAhead);
  for (int file = 0; file < files; ++file) {
    ConcernRecordFile(file);
    const StepResult step = ScanRecordFile(scan, {file, files, &merge});
    if (step != StepResult::Done || m_bRunning == 0) return EndStep(step);
  }
  return EndStep(StepResult::Done);
}

StepResult CKorvelJob::ScanRecordFile(RecordScan& scan, const ScanPart& part) {
  // The entries of the files before this one.
  const long long base = m_nRecords;
  int total = 0;
  if (!StartScan(scan, part, base, total)) return StepResult::Failed;
  ScanCount count;
  const StepResult read = ScanRecords(scan, part, base, total, count);
  if (read != StepResult::Done) return read;
  if (count.valid != total) {
    const std::u16string question = Message(MSG_COUNT_QUESTION) + Message(MSG_TOTAL_RECORDS) +
                                    Decimal(total) + u"\n" + Message(MSG_VALID_RECORDS) +
                                    Decimal(count.valid) + u"\n";
    if (ShowMessage(MSG_COUNT_QUESTION, MessageKind::CountQuestion, question) != MessageAnswer::Yes)
      return StepResult::Failed;
  }
  m_nRecords = static_cast<int>(base + count.kept);
  SetProgressPos((100 * (part.file + 1)) / part.files);
  return StepResult::Done;
}

// The file's opening and its first line, with the number it announces.
bool CKorvelJob::StartScan(RecordScan& scan, const ScanPart& part, long long base, int& total) {
  FirstLine first;
  int error = 0;
  if (!scan.OpenNext(error)) {
    ShowSystemError(MSG_RECORD_NOT_OPENED, error);
    return false;
  }
  if (!scan.ReadFirstLine(first, error)) {
    ShowSystemError(MSG_RECORD_NOT_LOADED, error);
    return false;
  }
  if (!first.hasTotalKey) {
    ShowError(MSG_RECORD_NOT_LOADED);
    return false;
  }
  total = first.total;
  if (part.merge == nullptr) m_nRecords = total;
  if (total == 0) {
    ShowError(MSG_NO_RECORD_DATA);
    return false;
  }
  if (total < 0 ||
      !GrowIndex(static_cast<size_t>(base) + std::min(static_cast<size_t>(total), size_t{4096}))) {
    ShowError(MSG_NO_MEMORY);
    return false;
  }
  return true;
}

// The file's records into the index from entry base on.
StepResult CKorvelJob::ScanRecords(RecordScan& scan, const ScanPart& part, long long base,
                                   int total, ScanCount& count) {
  bool haveCurrent = false;
  bool currentValid = false;
  long long current = 0;
  uint64_t currentHash = 0;  // of its time line, in a merged job
  // In a merged job a record is known whole once the next one begins: only
  // then can it be told whether an earlier file holds it already.
  auto decideCurrent = [&] {
    if (part.merge == nullptr || !currentValid) return true;
    const RecordIndex& entry = m_pIndex[current];
    const RecordMerge::Verdict verdict =
        part.merge->Decide(part.file, entry.offset, entry.hasPhoto != 0, currentHash);
    if (verdict == RecordMerge::Verdict::Repeat) {
      --count.kept;  // its entry is taken by the next
      ++m_Tally.repeats;
    }
    return verdict != RecordMerge::Verdict::ReadFailed;
  };
  for (ScannedLine scanned; scan.Next(scanned);) {
    if (scanned.kind != ScannedLine::Kind::TimeLine) {
      // A slot whose date failed is overwritten, flag included, by the next record.
      if (haveCurrent) m_pIndex[current].hasPhoto = 1;
      continue;
    }
    if (!decideCurrent()) return RecordNotLoaded(0);
    // More time lines than announced: grow, so the question shows the true count.
    if (scanned.offset > kMaxRecordOffset ||
        !GrowIndex(static_cast<size_t>(base + count.kept) + 1)) {
      ShowError(MSG_NO_MEMORY);
      return StepResult::Failed;
    }
    current = base + count.kept;
    RecordIndex& entry = m_pIndex[current];
    entry.time = platform::RecordTime::FromDigits(scanned.digits);
    entry.offset = scanned.offset;
    entry.file = static_cast<uint64_t>(part.file);
    entry.hasPhoto = 0;
    haveCurrent = true;
    currentValid = platform::IsValidRecordDate(entry.time.Digits());
    currentHash = scanned.hash;
    if (currentValid && part.merge != nullptr) part.merge->Prefetch(currentHash);
    if (currentValid) {
      ++count.valid;
      ++count.kept;
    }
    const long long filePos = std::min<long long>(100, count.valid * 100 / total);
    UpdateProgress(static_cast<int>((100LL * part.file + filePos) / part.files));
    if (m_bRunning == 0) return StepResult::Stopped;
  }
  if (scan.ReadFailed()) return RecordNotLoaded(scan.Error());
  return decideCurrent() ? StepResult::Done : RecordNotLoaded(0);
}

StepResult CKorvelJob::RecordNotLoaded(int systemError) {
  ShowSystemError(MSG_RECORD_NOT_LOADED, systemError);
  return StepResult::Failed;
}
