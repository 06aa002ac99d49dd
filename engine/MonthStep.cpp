// The monthly access reports: one folder and one report per calendar month,
// newest month first, each report's lines newest first.
#include "engine/MonthStep.h"
#include "engine/AttrValue.h"
#include "engine/KorvelJob.h"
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
  while (end < records && index[end].time.Month() == index[first].time.Month()) ++end;
  return end - first;
}

}  // namespace

StepResult CKorvelJob::ConvertRecordData(const std::vector<std::u16string>& recordPaths,
                                         const std::u16string& jobFolder) {
  ShowStatus(MSG_RECORD_CONVERTING);
  SetProgressPos(0);
  return EndStep(WriteMonthReports(recordPaths, jobFolder));
}

// Whatever was written stays when a step fails or stops, the month's work
// file with it.
StepResult CKorvelJob::WriteMonthReports(const std::vector<std::u16string>& recordPaths,
                                         const std::u16string& jobFolder) {
  if (!CreateJobFolder(jobFolder)) return StepResult::Failed;
  MonthPass pass(PhotoWriterCount());
  SinkJob job{m_JobFolder, {}, m_StartTime};
  for (size_t file = 0; file < recordPaths.size(); ++file) {
    pass.recordFiles.push_back(std::make_unique<platform::TextReader>());
    // One file may be given twice: the readers share it.
    if (!pass.recordFiles.back()->Open(recordPaths[file], recordPaths.size() > 1)) {
      ConcernRecordFile(static_cast<int>(file));
      ShowSystemError(MSG_RECORD_NOT_OPENED, pass.recordFiles.back()->Error());
      return StepResult::Failed;
    }
    job.recordFiles.push_back({recordPaths[file], pass.recordFiles.back()->Size()});
  }
  // No valid record was accepted: the job folder stays empty.
  if (m_nRecords <= 0) {
    SetProgressPos(100);
    return StepResult::Done;
  }
  pass.sink = MakeViewsSink(*this, job);
  pass.ahead = StartMonthsAhead(recordPaths);
  StepResult result = StepResult::Failed;
  try {
    result = WriteMonths(pass);
  } catch (...) {
    // Memory ran out midway (the job reports it): what was prepared ahead
    // goes as after any other failure.
    GiveUpMonthsAhead(pass);
    throw;
  }
  if (result != StepResult::Done) GiveUpMonthsAhead(pass);
  return result;
}

StepResult CKorvelJob::WriteMonths(MonthPass& pass) {
  std::u16string month = MonthName(m_pIndex[0]);
  size_t monthNumber = 0;
  ReachMonth(pass, monthNumber, month);
  if (!MakeMonthReport(month, month, 0, MonthMode::Start) || !OpenMonth(pass, 0)) {
    return StepResult::Failed;
  }
  int count = 0;
  for (int i = 0; i < m_nRecords; ++i) {
    const RecordIndex& entry = m_pIndex[i];
    const std::u16string entryMonth = MonthName(entry);
    if (entryMonth != month) {
      if (!CommitRecords(pass, true) || !CloseMonth(pass)) return StepResult::Failed;
      ReachMonth(pass, ++monthNumber, entryMonth);
      if (!MakeMonthReport(month, entryMonth, count, MonthMode::Change) || !OpenMonth(pass, i)) {
        return StepResult::Failed;
      }
      month = entryMonth;
      count = 0;
    }
    if (!WriteMonthRecord(pass, entry)) return StepResult::Failed;
    ++count;
    // Every record before a progress call or a stop is committed, so both
    // land where they land when one photo is written after another.
    const int progress = static_cast<int>(100LL * i / m_nRecords);
    if (GetProgressPos() != progress) {
      if (!CommitRecords(pass, true)) return StepResult::Failed;
      SetProgressPos(progress);
    }
    if (m_bRunning == 0)
      return CommitRecords(pass, true) ? StepResult::Stopped : StepResult::Failed;
  }
  if (!CommitRecords(pass, true) || !CloseMonth(pass) ||
      !MakeMonthReport(month, month, count, MonthMode::End))
    return StepResult::Failed;
  if (pass.sink != nullptr) {
    if (!pass.sink->EndJob()) {
      OutputsFailed(*pass.sink);
      return StepResult::Failed;
    }
    m_FrontPage = pass.sink->FrontPage();
  }
  SetProgressPos(100);
  return StepResult::Done;
}

// The optional outputs fail as a report does: message 23, and the job ends.
bool CKorvelJob::OutputsFailed(const RecordSink& sink) {
  ShowSystemError(MSG_WORK_FILE_NOT_OPENED, sink.Error());
  return false;
}

// In the month folder just entered: the sink's month, then the work file.
bool CKorvelJob::OpenMonth(MonthPass& pass, int first) {
  if (pass.sink != nullptr &&
      !pass.sink->BeginMonth(m_CurrentFolder.Get(), m_pIndex[first].time.Month(),
                             CountMonthRecords(m_pIndex, m_nRecords, first))) {
    return OutputsFailed(*pass.sink);
  }
  if (pass.work.Create(platform::JoinPath(m_CurrentFolder.Get(), kWorkFileName))) return true;
  ShowSystemError(MSG_WORK_FILE_NOT_OPENED, pass.work.Error());
  return false;
}

bool CKorvelJob::CloseMonth(MonthPass& pass) {
  if (pass.sink != nullptr && !pass.sink->EndMonth()) return OutputsFailed(*pass.sink);
  if (pass.work.CommitForReading(m_WorkFile)) return true;
  ShowSystemError(MSG_WORK_FILE_NOT_OPENED, pass.work.Error());
  return false;
}

bool CKorvelJob::MakeMonthReport(const std::u16string& current, const std::u16string& next,
                                 int count, MonthMode mode) {
  if (mode != MonthMode::Start) {
    if (!WriteReportFromWorkFile(current + kReportExtension,
                                 MakeReportPiece(&CLangBase::MakeRecordHeader, m_nRecords, count),
                                 MakeReportPiece(&CLangBase::MakeRecordFooter))) {
      return false;
    }
    ++m_Tally.months;
    if (mode == MonthMode::End) return true;
  }
  // A month prepared ahead moves into place instead; a name already taken
  // fails either way.
  const std::u16string folder = platform::JoinPath(m_CurrentFolder.Get(), next);
  const bool made = m_PreparedFolder.empty() ? platform::MakeFolder(folder)
                                             : platform::RenameFolder(m_PreparedFolder, folder);
  if (!made) {
    ShowError(MSG_FOLDER_NOT_CREATED);
    return false;
  }
  m_PreparedFolder.clear();
  m_CurrentFolder.Enter(next);
  return true;
}
