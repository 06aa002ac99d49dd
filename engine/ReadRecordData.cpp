// The scan of an access record file into the index of valid records.
#include <algorithm>
#include <cctype>
#include <climits>
#include <string>

#include "engine/KorvelJob.h"
#include "engine/RecordFileFormat.h"
#include "platform/DateCheck.h"
#include "platform/TextReader.h"
#include "platform/Utf.h"

namespace {

// Decimal digits after optional blanks and a sign, up to the first other
// character; 0 without digits. Out-of-range values stop at the int limits.
int ParseAnnouncedNumber(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r'))) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  long long value = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
    value =
        std::min<long long>(value * 10 + (text[pos] - '0'), static_cast<long long>(INT_MAX) + 1);
  }
  if (negative) return static_cast<int>(std::max<long long>(-value, INT_MIN));
  return static_cast<int>(std::min<long long>(value, INT_MAX));
}

// The twelve digits of a time line; positions past the line's end read as 0,
// which fails the date check.
void TakeDateDigits(const std::string& line, size_t keyPos, char16_t* digits) {
  static constexpr size_t kOffsets[12] = {8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 23, 24};
  for (size_t i = 0; i < 12; ++i) {
    const size_t pos = keyPos + kOffsets[i];
    digits[i] = pos < line.size() ? static_cast<unsigned char>(line[pos]) : 0;
  }
}

std::u16string Decimal(long long value) { return platform::FromAscii(std::to_string(value)); }

}  // namespace

int CKorvelJob::ReadRecordData(const std::u16string& recordPath) {
  ShowStatus(MSG_RECORD_READING);
  SetProgressPos(0);
  FreeIndex();
  return EndStep(ScanRecordFile(recordPath));
}

int CKorvelJob::ScanRecordFile(const std::u16string& recordPath) {
  platform::TextReader file;
  std::string line;
  if (!file.Open(recordPath)) {
    ShowSystemError(MSG_RECORD_NOT_OPENED, file.Error());
    return STEP_FAILED;
  }
  if (!file.ReadString(line)) {
    ShowSystemError(MSG_RECORD_NOT_LOADED, file.Error());
    return STEP_FAILED;
  }
  const size_t key = line.find(kTotalKey);
  if (key == std::string::npos) {
    ShowError(MSG_RECORD_NOT_LOADED);
    return STEP_FAILED;
  }
  const int total = ParseAnnouncedNumber(std::string_view(line).substr(key + kTotalKey.size()));
  m_nRecords = total;
  if (total == 0) {
    ShowError(MSG_NO_RECORD_DATA);
    return STEP_FAILED;
  }
  if (total < 0 || !GrowIndex(std::min(static_cast<size_t>(total), size_t{4096}))) {
    ShowError(MSG_NO_MEMORY);
    return STEP_FAILED;
  }

  long long valid = 0;
  bool haveCurrent = false;
  long long current = 0;
  for (;;) {
    const uint64_t offset = file.GetPosition();
    if (!file.ReadString(line)) break;
    // Both keys hold a double quote; photo text lines, most of a file, have none.
    if (line.find('"') == std::string::npos) continue;
    const size_t timeKey = line.find(kTimeKey);
    if (timeKey != std::string::npos) {
      // More time lines than announced: grow, so the question shows the true count.
      if (!GrowIndex(static_cast<size_t>(valid) + 1)) {
        ShowError(MSG_NO_MEMORY);
        return STEP_FAILED;
      }
      RecordIndex& entry = m_pIndex[valid];
      TakeDateDigits(line, timeKey, entry.wcDate);
      entry.dwOffset = offset;
      current = valid;
      haveCurrent = true;
      if (platform::IsValidRecordDate(entry.wcDate)) ++valid;
      UpdateProgress(static_cast<int>(std::min<long long>(100, valid * 100 / total)));
      if (m_bRunning == 0) return STEP_STOPPED;
    } else if (haveCurrent && line.find(kPhotoKey) != std::string::npos) {
      // A slot whose date failed is overwritten, flag included, by the next record.
      m_pIndex[current].dwOffset |= RECORD_HAS_PHOTO;
    }
  }
  if (file.ReadFailed()) {
    ShowSystemError(MSG_RECORD_NOT_LOADED, file.Error());
    return STEP_FAILED;
  }

  if (valid != total) {
    const std::u16string question = Message(MSG_COUNT_QUESTION) + Message(MSG_TOTAL_RECORDS) +
                                    Decimal(total) + u"\n" + Message(MSG_VALID_RECORDS) +
                                    Decimal(valid) + u"\n";
    if (ShowMessageBox(question, MessageKind::CountQuestion) != MessageAnswer::Yes)
      return STEP_FAILED;
    m_nRecords = static_cast<int>(valid);
  }
  SetProgressPos(100);
  return STEP_DONE;
}
