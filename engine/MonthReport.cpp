// The monthly access reports: one folder and one report per calendar month,
// newest month first, each report's lines newest first.
#include "engine/AttrValue.h"
#include "engine/KorvelJob.h"
#include "engine/OutputNames.h"
#include "engine/RecordFileFormat.h"
#include "platform/FileSystem.h"
#include "platform/FileWriter.h"
#include "platform/TextReader.h"

int CKorvelJob::ConvertRecordData(const std::u16string& recordPath,
                                  const std::u16string& jobFolder) {
  ShowStatus(MSG_RECORD_CONVERTING);
  SetProgressPos(0);
  return EndStep(WriteMonthReports(recordPath, jobFolder));
}

// Whatever was written stays when a step fails or stops, the month's work
// file with it.
int CKorvelJob::WriteMonthReports(const std::u16string& recordPath,
                                  const std::u16string& jobFolder) {
  std::u16string folder = jobFolder;
  if (!MakeJobFolder(folder)) return STEP_FAILED;
  m_CurrentFolder.Set(folder);
  platform::TextReader recordFile;
  if (!recordFile.Open(recordPath)) {
    ShowError(MSG_RECORD_NOT_OPENED);
    return STEP_FAILED;
  }
  // No valid record was accepted: the job folder stays empty.
  if (m_nRecords <= 0) {
    SetProgressPos(100);
    return STEP_DONE;
  }

  platform::TextWriter work;
  auto createWork = [&] {
    if (work.Create(platform::JoinPath(m_CurrentFolder.Get(), kWorkFileName))) return true;
    ShowError(MSG_WORK_FILE_NOT_OPENED);
    return false;
  };
  auto closeWork = [&] {
    if (work.Close()) return true;
    ShowError(MSG_WORK_FILE_NOT_OPENED);
    return false;
  };

  std::u16string month = MonthName(m_pIndex[0]);
  if (!MakeMonthReport(month, month, 0, MONTH_START) || !createWork()) return STEP_FAILED;

  std::string line;
  int count = 0;
  char16_t id[kIdFieldSize];
  char16_t name[kNameFieldSize];
  for (int i = 0; i < m_nRecords; ++i) {
    const RecordIndex& entry = m_pIndex[i];
    const std::u16string entryMonth = MonthName(entry);
    if (entryMonth != month) {
      if (!closeWork() || !MakeMonthReport(month, entryMonth, count, MONTH_CHANGE) ||
          !createWork()) {
        return STEP_FAILED;
      }
      month = entryMonth;
      count = 0;
    }
    if (!recordFile.Seek(static_cast<int64_t>(entry.dwOffset & RECORD_OFFSET_MASK),
                         platform::SeekFrom::Begin) ||
        !recordFile.ReadString(line)) {
      ShowError(MSG_RECORD_NOT_LOADED);
      return STEP_FAILED;
    }
    GetAttrValue(line, kIdKey, kIdFieldSize, static_cast<int>(kIdKey.size()), id);
    GetAttrValue(line, kNameKey, kNameFieldSize, static_cast<int>(kNameKey.size()), name);
    const bool hasPhoto = (entry.dwOffset & RECORD_HAS_PHOTO) != 0;
    const ReportPiece text =
        MakeReportPiece(&CLangBase::MakeRecordLine, hasPhoto ? 1 : 0, entry.wcDate, id, name);
    if (!work.WriteText(text.bytes, text.Size())) {
      ShowError(MSG_WORK_FILE_NOT_OPENED);
      return STEP_FAILED;
    }
    if (hasPhoto && !ExtractPhoto(recordFile, entry)) return STEP_FAILED;
    ++count;
    UpdateProgress(static_cast<int>(100LL * i / m_nRecords));
    if (m_bRunning == 0) return STEP_STOPPED;
  }
  if (!closeWork() || !MakeMonthReport(month, month, count, MONTH_END)) return STEP_FAILED;
  SetProgressPos(100);
  return STEP_DONE;
}

int CKorvelJob::MakeMonthReport(const std::u16string& current, const std::u16string& next,
                                int count, int mode) {
  if (mode != MONTH_START) {
    if (!WriteReportFromWorkFile(current + kReportExtension,
                                 MakeReportPiece(&CLangBase::MakeRecordHeader, m_nRecords, count),
                                 MakeReportPiece(&CLangBase::MakeRecordFooter))) {
      return 0;
    }
    if (mode == MONTH_END) return 1;
  }
  if (platform::MakeDirectory(platform::JoinPath(m_CurrentFolder.Get(), next)) != 0) {
    ShowError(MSG_FOLDER_NOT_CREATED);
    return 0;
  }
  m_CurrentFolder.Enter(next);
  return 1;
}
