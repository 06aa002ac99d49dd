// The monthly access reports: one folder and one report per calendar month,
// newest month first, each report's lines newest first.
#include <cstring>

#include "engine/AttrValue.h"
#include "engine/KorvelJob.h"
#include "engine/RecordFileFormat.h"
#include "platform/FileSystem.h"
#include "platform/FileWriter.h"
#include "platform/TextReader.h"

namespace {

constexpr int kTextSize = 256;

// "20" and the entry's year and month: the month folder's and report's name.
std::u16string MonthText(const RecordIndex& entry) {
  return u"20" + std::u16string(entry.wcDate, entry.wcDate + 4);
}

}  // namespace

int CKorvelJob::ConvertRecordData(const std::u16string& recordPath,
                                  const std::u16string& jobFolder) {
  ShowStatus(MSG_RECORD_CONVERTING);
  SetProgressPos(0);
  int result = STEP_FAILED;
  CLangBase* lang = m_pLang != nullptr ? m_pLang->m_pLang : nullptr;
  char text[kTextSize];

  platform::TextReader recordFile;
  platform::TextWriter work;
  std::string line;
  std::u16string month;
  int count = 0;
  char16_t id[kIdFieldSize];
  char16_t name[kNameFieldSize];
  auto createWork = [&] {
    if (work.Create(platform::JoinPath(m_CurrentFolder.Get(), u"tmp.txt"))) return true;
    ShowError(MSG_WORK_FILE_NOT_OPENED);
    return false;
  };
  auto closeWork = [&] {
    if (work.Close()) return true;
    ShowError(MSG_WORK_FILE_NOT_OPENED);
    return false;
  };

  if (platform::MakeDirectory(jobFolder) != 0) {
    ShowError(MSG_FOLDER_NOT_CREATED);
    goto end;
  }
  m_CurrentFolder.Set(jobFolder);
  if (!recordFile.Open(recordPath)) {
    ShowError(MSG_RECORD_NOT_OPENED);
    goto end;
  }
  // No valid record was accepted: the job folder stays empty.
  if (m_nRecords <= 0) {
    SetProgressPos(100);
    result = STEP_DONE;
    goto end;
  }

  month = MonthText(m_pIndex[0]);
  if (!MakeMonthReport(month, month, 0, MONTH_START) || !createWork()) goto end;

  for (int i = 0; i < m_nRecords; ++i) {
    const RecordIndex& entry = m_pIndex[i];
    const std::u16string entryMonth = MonthText(entry);
    if (entryMonth != month) {
      if (!closeWork() || !MakeMonthReport(month, entryMonth, count, MONTH_CHANGE) ||
          !createWork()) {
        goto end;
      }
      month = entryMonth;
      count = 0;
    }
    if (!recordFile.Seek(static_cast<int64_t>(entry.dwOffset & RECORD_OFFSET_MASK),
                         platform::SeekFrom::Begin) ||
        !recordFile.ReadString(line)) {
      ShowError(MSG_RECORD_NOT_LOADED);
      goto end;
    }
    GetAttrValue(line, kIdKey, kIdFieldSize, static_cast<int>(kIdKey.size()), id);
    GetAttrValue(line, kNameKey, kNameFieldSize, static_cast<int>(kNameKey.size()), name);
    const bool hasPhoto = (entry.dwOffset & RECORD_HAS_PHOTO) != 0;
    text[0] = 0;
    if (lang != nullptr) lang->MakeRecordLine(text, kTextSize, hasPhoto ? 1 : 0, entry.wcDate, id, name);
    if (!work.WriteText(text, std::strlen(text))) {
      ShowError(MSG_WORK_FILE_NOT_OPENED);
      goto end;
    }
    if (hasPhoto && !ExtractPhoto(recordFile, entry)) goto end;
    ++count;
    UpdateProgress(static_cast<int>(100LL * i / m_nRecords));
    if (m_bRunning == 0) goto end;
  }
  if (closeWork() && MakeMonthReport(month, month, count, MONTH_END)) {
    SetProgressPos(100);
    result = STEP_DONE;
  }

end:
  // Whatever was written stays, the month's tmp.txt with it.
  work.Close();
  recordFile.Close();
  if (m_bRunning == 0) result = STEP_STOPPED;
  return result;
}

int CKorvelJob::MakeMonthReport(const std::u16string& current, const std::u16string& next,
                                int count, int mode) {
  if (mode != MONTH_START) {
    const std::u16string folder = m_CurrentFolder.Get();
    const std::u16string workPath = platform::JoinPath(folder, u"tmp.txt");
    platform::TextReader work;
    platform::TextWriter report;
    if (!work.Open(workPath) || !report.Create(platform::JoinPath(folder, current + u".txt"))) {
      ShowError(MSG_WORK_FILE_NOT_OPENED);
      return 0;
    }
    CLangBase* lang = m_pLang != nullptr ? m_pLang->m_pLang : nullptr;
    char text[kTextSize] = {0};
    if (lang != nullptr) lang->MakeRecordHeader(text, kTextSize, m_nRecords, count);
    report.WriteText(text, std::strlen(text));
    for (size_t got; (got = work.Read(m_WorkBuf.get(), kWorkBufSize)) > 0;) {
      if (!report.WriteText(m_WorkBuf.get(), got)) break;
    }
    text[0] = 0;
    if (lang != nullptr) lang->MakeRecordFooter(text, kTextSize);
    report.WriteText(text, std::strlen(text));
    // A report cut short by a full disk or a read error is a failure, and
    // its tmp.txt stays so that nothing is lost.
    if (!report.Close() || work.ReadFailed()) {
      ShowError(MSG_WORK_FILE_NOT_OPENED);
      return 0;
    }
    work.Close();
    platform::RemoveFile(workPath);
    m_CurrentFolder.Enter(u"..");
    if (mode == MONTH_END) return 1;
  }
  if (platform::MakeDirectory(platform::JoinPath(m_CurrentFolder.Get(), next)) != 0) {
    ShowError(MSG_FOLDER_NOT_CREATED);
    return 0;
  }
  m_CurrentFolder.Enter(next);
  return 1;
}
