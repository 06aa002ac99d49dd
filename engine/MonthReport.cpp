// The monthly access reports: one folder and one report per calendar month,
// newest month first, each report's lines newest first.
#include "engine/AttrValue.h"
#include "engine/KorvelJob.h"
#include "engine/MonthPass.h"
#include "engine/OutputNames.h"
#include "engine/RecordFileFormat.h"
#include "engine/ViewsSink.h"
#include "platform/FileSystem.h"
#include "platform/FileWriter.h"
#include "platform/TextReader.h"
#include "platform/Utf.h"

namespace {

// The entries of the month that begins at entry first; the index is sorted,
// so a month is one run.
long long CountMonthRecords(const RecordIndex* index, int records, int first) {
  int end = first + 1;
  while (end < records &&
         std::char_traits<char16_t>::compare(index[end].wcDate, index[first].wcDate, 4) == 0) {
    ++end;
  }
  return end - first;
}

}  // namespace

int CKorvelJob::ConvertRecordData(const std::u16string& recordPath,
                                  const std::u16string& jobFolder) {
  return ConvertRecordData(std::vector<std::u16string>{recordPath}, jobFolder);
}

int CKorvelJob::ConvertRecordData(const std::vector<std::u16string>& recordPaths,
                                  const std::u16string& jobFolder) {
  ShowStatus(MSG_RECORD_CONVERTING);
  SetProgressPos(0);
  return EndStep(WriteMonthReports(recordPaths, jobFolder));
}

// Whatever was written stays when a step fails or stops, the month's work
// file with it.
int CKorvelJob::WriteMonthReports(const std::vector<std::u16string>& recordPaths,
                                  const std::u16string& jobFolder) {
  if (!CreateJobFolder(jobFolder)) return STEP_FAILED;
  MonthPass pass(PhotoWriters::DefaultCount());
  SinkJob job{m_JobFolder, {}, m_StartTime};
  for (size_t file = 0; file < recordPaths.size(); ++file) {
    pass.recordFiles.push_back(std::make_unique<platform::TextReader>());
    // One file may be given twice: the readers share it.
    if (!pass.recordFiles.back()->Open(recordPaths[file], recordPaths.size() > 1)) {
      ConcernRecordFile(static_cast<int>(file));
      ShowSystemError(MSG_RECORD_NOT_OPENED, pass.recordFiles.back()->Error());
      return STEP_FAILED;
    }
    job.recordFiles.push_back({recordPaths[file], pass.recordFiles.back()->Size()});
  }
  // No valid record was accepted: the job folder stays empty.
  if (m_nRecords <= 0) {
    SetProgressPos(100);
    return STEP_DONE;
  }
  pass.sink = MakeViewsSink(*this, job);

  std::u16string month = MonthName(m_pIndex[0]);
  if (!MakeMonthReport(month, month, 0, MONTH_START) || !OpenMonth(pass, month, 0)) {
    return STEP_FAILED;
  }
  int count = 0;
  for (int i = 0; i < m_nRecords; ++i) {
    const RecordIndex& entry = m_pIndex[i];
    const std::u16string entryMonth = MonthName(entry);
    if (entryMonth != month) {
      if (!CommitRecords(pass, true) || !CloseMonth(pass) ||
          !MakeMonthReport(month, entryMonth, count, MONTH_CHANGE) ||
          !OpenMonth(pass, entryMonth, i)) {
        return STEP_FAILED;
      }
      month = entryMonth;
      count = 0;
    }
    if (!WriteMonthRecord(pass, entry)) return STEP_FAILED;
    ++count;
    // Every record before a progress call or a stop is committed, so both
    // land where they land when one photo is written after another.
    const int progress = static_cast<int>(100LL * i / m_nRecords);
    if (GetProgressPos() != progress) {
      if (!CommitRecords(pass, true)) return STEP_FAILED;
      SetProgressPos(progress);
    }
    if (m_bRunning == 0) return CommitRecords(pass, true) ? STEP_STOPPED : STEP_FAILED;
  }
  if (!CommitRecords(pass, true) || !CloseMonth(pass) ||
      !MakeMonthReport(month, month, count, MONTH_END))
    return STEP_FAILED;
  if (pass.sink != nullptr) {
    if (!pass.sink->EndJob()) {
      OutputsFailed(*pass.sink);
      return STEP_FAILED;
    }
    m_FrontPage = pass.sink->FrontPage();
  }
  SetProgressPos(100);
  return STEP_DONE;
}

// The optional outputs fail as a report does: message 23, and the job ends.
int CKorvelJob::OutputsFailed(const RecordSink& sink) {
  ShowSystemError(MSG_WORK_FILE_NOT_OPENED, sink.Error());
  return 0;
}

// In the month folder just entered: the sink's month, then the work file.
int CKorvelJob::OpenMonth(MonthPass& pass, const std::u16string& month, int first) {
  if (pass.sink != nullptr &&
      !pass.sink->BeginMonth(m_CurrentFolder.Get(), month,
                             CountMonthRecords(m_pIndex, m_nRecords, first))) {
    return OutputsFailed(*pass.sink);
  }
  if (pass.work.Create(platform::JoinPath(m_CurrentFolder.Get(), kWorkFileName))) return 1;
  ShowSystemError(MSG_WORK_FILE_NOT_OPENED, pass.work.Error());
  return 0;
}

int CKorvelJob::CloseMonth(MonthPass& pass) {
  if (pass.sink != nullptr && !pass.sink->EndMonth()) return OutputsFailed(*pass.sink);
  if (pass.work.Commit()) return 1;
  ShowSystemError(MSG_WORK_FILE_NOT_OPENED, pass.work.Error());
  return 0;
}

int CKorvelJob::MakeMonthReport(const std::u16string& current, const std::u16string& next,
                                int count, int mode) {
  if (mode != MONTH_START) {
    if (!WriteReportFromWorkFile(current + kReportExtension,
                                 MakeReportPiece(&CLangBase::MakeRecordHeader, m_nRecords, count),
                                 MakeReportPiece(&CLangBase::MakeRecordFooter))) {
      return 0;
    }
    ++m_Tally.months;
    if (mode == MONTH_END) return 1;
  }
  if (platform::MakeDirectory(platform::JoinPath(m_CurrentFolder.Get(), next)) != 0) {
    ShowError(MSG_FOLDER_NOT_CREATED);
    return 0;
  }
  m_CurrentFolder.Enter(next);
  return 1;
}
