// The monthly access reports: one folder and one report per calendar month,
// newest month first, each report's lines newest first.
#include "engine/AttrValue.h"
#include "engine/KorvelJob.h"
#include "engine/OutputNames.h"
#include "engine/RecordFileFormat.h"
#include "platform/FileSystem.h"
#include "platform/FileWriter.h"
#include "platform/TextReader.h"
#include "platform/Utf.h"
#include "views/MonthViews.h"
#include "views/ViewText.h"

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

views::ViewTexts MakeViewTexts(const CKorvelJob& job) {
  auto text = [&](int id) { return platform::ToUtf8(job.Message(id)); };
  views::ViewTexts texts;
  texts.date = text(MSG_VIEW_DATE);
  texts.time = text(MSG_VIEW_TIME);
  texts.id = text(MSG_VIEW_ID);
  texts.name = text(MSG_VIEW_NAME);
  texts.photo = text(MSG_VIEW_PHOTO);
  texts.firstTime = text(MSG_VIEW_FIRST_TIME);
  texts.lastTime = text(MSG_VIEW_LAST_TIME);
  texts.records = text(MSG_VIEW_RECORDS);
  texts.month = text(MSG_VIEW_MONTH);
  texts.pageTitle = text(MSG_VIEW_PAGE_TITLE);
  texts.indexTitle = text(MSG_VIEW_INDEX_TITLE);
  texts.spreadsheet = text(MSG_VIEW_SPREADSHEET);
  texts.daySummary = text(MSG_VIEW_DAY_SUMMARY);
  texts.language = text(MSG_VIEW_PAGE_LANGUAGE);
  return texts;
}

}  // namespace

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
  JobFolderCreated(folder);
  platform::TextReader recordFile;
  if (!recordFile.Open(recordPath)) {
    ShowSystemError(MSG_RECORD_NOT_OPENED, recordFile.Error());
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
    ShowSystemError(MSG_WORK_FILE_NOT_OPENED, work.Error());
    return false;
  };
  auto closeWork = [&] {
    if (work.Commit()) return true;
    ShowSystemError(MSG_WORK_FILE_NOT_OPENED, work.Error());
    return false;
  };

  views::MonthViews monthViews(
      {m_bWriteSpreadsheets, m_bWritePages},
      m_bWriteSpreadsheets || m_bWritePages ? MakeViewTexts(*this) : views::ViewTexts{});
  // The optional files fail as a report does: message 23, and the job ends.
  auto viewsFailed = [&] {
    ShowSystemError(MSG_WORK_FILE_NOT_OPENED, monthViews.Error());
    return STEP_FAILED;
  };
  auto beginViews = [&](const std::u16string& name, int first) {
    return !monthViews.Enabled() ||
           monthViews.BeginMonth(m_CurrentFolder.Get(), name,
                                 CountMonthRecords(m_pIndex, m_nRecords, first));
  };
  auto endViews = [&] { return !monthViews.Enabled() || monthViews.EndMonth(); };

  std::u16string month = MonthName(m_pIndex[0]);
  if (!MakeMonthReport(month, month, 0, MONTH_START)) return STEP_FAILED;
  if (!beginViews(month, 0)) return viewsFailed();
  if (!createWork()) return STEP_FAILED;

  // A photo's link is its file name (PhotoFileName) in the Photo folder,
  // put together here without a conversion per record.
  const std::string photoLinkStart =
      platform::ToUtf8(kPhotoFolderName) + kLinkSeparator + platform::ToUtf8(kCentury);
  const std::string photoLinkEnd = platform::ToUtf8(kPhotoExtension);
  views::ViewRecord record;  // reused, so its strings keep their storage
  std::string line;
  int count = 0;
  char16_t id[kIdFieldSize];
  char16_t name[kNameFieldSize];
  for (int i = 0; i < m_nRecords; ++i) {
    const RecordIndex& entry = m_pIndex[i];
    const std::u16string entryMonth = MonthName(entry);
    if (entryMonth != month) {
      if (!endViews()) return viewsFailed();
      if (!closeWork() || !MakeMonthReport(month, entryMonth, count, MONTH_CHANGE)) {
        return STEP_FAILED;
      }
      if (!beginViews(entryMonth, i)) return viewsFailed();
      if (!createWork()) return STEP_FAILED;
      month = entryMonth;
      count = 0;
    }
    if (!recordFile.Seek(static_cast<int64_t>(entry.dwOffset & RECORD_OFFSET_MASK),
                         platform::SeekFrom::Begin) ||
        !recordFile.ReadString(line)) {
      ShowSystemError(MSG_RECORD_NOT_LOADED, recordFile.Error());
      return STEP_FAILED;
    }
    GetAttrValue(line, kIdKey, kIdFieldSize, static_cast<int>(kIdKey.size()), id);
    GetAttrValue(line, kNameKey, kNameFieldSize, static_cast<int>(kNameKey.size()), name);
    const bool hasPhoto = (entry.dwOffset & RECORD_HAS_PHOTO) != 0;
    const ReportPiece text =
        MakeReportPiece(&CLangBase::MakeRecordLine, hasPhoto ? 1 : 0, entry.wcDate, id, name);
    if (!work.WriteText(text.bytes, text.Size())) {
      ShowSystemError(MSG_WORK_FILE_NOT_OPENED, work.Error());
      return STEP_FAILED;
    }
    if (hasPhoto && !ExtractPhoto(recordFile, entry)) return STEP_FAILED;
    if (monthViews.Enabled()) {
      record.date = entry.wcDate;
      views::AssignRecordText(record.id, AttrValueBytes(line, kIdKey));
      views::AssignRecordText(record.name, AttrValueBytes(line, kNameKey));
      record.photo.clear();
      if (hasPhoto) {
        record.photo = photoLinkStart;
        for (char16_t digit : entry.wcDate) record.photo += static_cast<char>(digit);
        record.photo += photoLinkEnd;
      }
      if (!monthViews.AddRecord(record)) return viewsFailed();
    }
    ++count;
    UpdateProgress(static_cast<int>(100LL * i / m_nRecords));
    if (m_bRunning == 0) return STEP_STOPPED;
  }
  if (!endViews()) return viewsFailed();
  if (!closeWork() || !MakeMonthReport(month, month, count, MONTH_END)) return STEP_FAILED;
  if (monthViews.Enabled() && !monthViews.Finish(m_CurrentFolder.Get())) return viewsFailed();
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
