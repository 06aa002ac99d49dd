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

StepResult CKorvelJob::WriteMonthReports(const std::vector<std::u16string>& recordPaths,
                                         const std::u16string& jobFolder) {
  if (!CreateJobFolder(jobFolder)) return StepResult::Failed;
  MonthStep step(*this, PhotoWriterCount());
  return step.Write(recordPaths);
}

StepResult CKorvelJob::MonthStep::Write(const std::vector<std::u16string>& recordPaths) {
  SinkJob job{m_Job.m_JobFolder, {}, m_Job.m_StartTime};
  for (size_t file = 0; file < recordPaths.size(); ++file) {
    m_RecordFiles.push_back(std::make_unique<platform::TextReader>());
    // One file may be given twice: the readers share it.
    if (!m_RecordFiles.back()->Open(recordPaths[file], recordPaths.size() > 1)) {
      m_Job.ConcernRecordFile(static_cast<int>(file));
      m_Job.ShowSystemError(MSG_RECORD_NOT_OPENED, m_RecordFiles.back()->Error());
      return StepResult::Failed;
    }
    job.recordFiles.push_back({recordPaths[file], m_RecordFiles.back()->Size()});
  }
  // No valid record was accepted: the job folder stays empty.
  if (m_Job.m_nRecords <= 0) {
    m_Job.SetProgressPos(100);
    return StepResult::Done;
  }
  m_Sink = MakeViewsSink(m_Job, job);
  m_Ahead = m_Job.StartMonthsAhead(recordPaths);
  StepResult result = StepResult::Failed;
  try {
    result = WriteMonths();
  } catch (...) {
    // Memory ran out midway (the job reports it): what was prepared ahead
    // goes as after any other failure.
    GiveUpMonthsAhead();
    throw;
  }
  if (result != StepResult::Done) GiveUpMonthsAhead();
  return result;
}

StepResult CKorvelJob::MonthStep::WriteMonths() {
  std::u16string month = MonthName(m_Job.m_pIndex[0]);
  size_t monthNumber = 0;
  ReachMonth(monthNumber, month);
  if (!m_Job.MakeMonthReport(month, month, 0, MonthMode::Start) || !OpenMonth(0)) {
    return StepResult::Failed;
  }
  int count = 0;
  for (int i = 0; i < m_Job.m_nRecords; ++i) {
    const RecordIndex& entry = m_Job.m_pIndex[i];
    const std::u16string entryMonth = MonthName(entry);
    if (entryMonth != month) {
      if (!CommitRecords(true) || !CloseMonth()) return StepResult::Failed;
      ReachMonth(++monthNumber, entryMonth);
      if (!m_Job.MakeMonthReport(month, entryMonth, count, MonthMode::Change) || !OpenMonth(i)) {
        return StepResult::Failed;
      }
      month = entryMonth;
      count = 0;
    }
    if (!WriteMonthRecord(entry)) return StepResult::Failed;
    ++count;
    // Every record before a progress call or a stop is committed, so both
    // land where they land when one photo is written after another.
    const int progress = static_cast<int>(100LL * i / m_Job.m_nRecords);
    if (m_Job.GetProgressPos() != progress) {
      if (!CommitRecords(true)) return StepResult::Failed;
      m_Job.SetProgressPos(progress);
    }
    if (m_Job.m_bRunning == 0)
      return CommitRecords(true) ? StepResult::Stopped : StepResult::Failed;
  }
  if (!CommitRecords(true) || !CloseMonth() ||
      !m_Job.MakeMonthReport(month, month, count, MonthMode::End))
    return StepResult::Failed;
  if (m_Sink != nullptr) {
    if (!m_Sink->EndJob()) {
      OutputsFailed(*m_Sink);
      return StepResult::Failed;
    }
    m_Job.m_FrontPage = m_Sink->FrontPage();
  }
  m_Job.SetProgressPos(100);
  return StepResult::Done;
}

// The optional outputs fail as a report does: its box (23), and the job ends.
bool CKorvelJob::MonthStep::OutputsFailed(const RecordSink& sink) {
  m_Job.ShowSystemError(MSG_OUTPUT_NOT_WRITTEN, sink.Error());
  return false;
}

// In the month folder just entered: the sink's month, then the work file.
bool CKorvelJob::MonthStep::OpenMonth(int first) {
  if (m_Sink != nullptr &&
      !m_Sink->BeginMonth(m_Job.m_CurrentFolder.Get(), m_Job.m_pIndex[first].time.Month(),
                          CountMonthRecords(m_Job.m_pIndex, m_Job.m_nRecords, first))) {
    return OutputsFailed(*m_Sink);
  }
  if (m_Work.Create(platform::JoinPath(m_Job.m_CurrentFolder.Get(), kWorkFileName))) return true;
  m_Job.ShowSystemError(MSG_WORK_FILE_NOT_OPENED, m_Work.Error());
  return false;
}

bool CKorvelJob::MonthStep::CloseMonth() {
  if (m_Sink != nullptr && !m_Sink->EndMonth()) return OutputsFailed(*m_Sink);
  if (m_Work.CommitForReading(m_Job.m_WorkFile)) return true;
  m_Job.ShowSystemError(MSG_WORK_FILE_NOT_OPENED, m_Work.Error());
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
