// The two checks that open every job: the record file and the save folder.
#include <string_view>

#include "engine/KorvelJob.h"
#include "engine/RecordFileFormat.h"
#include "platform/FileSystem.h"
#include "platform/TextReader.h"

namespace {

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool StartsWith(const std::u16string& text, std::u16string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// TIMEnnnn or USERnnnn, with an extension that begins with ".TXT".
bool IsRecordFileName(const platform::PathParts& parts) {
  if (!StartsWith(parts.fname, u"TIME") && !StartsWith(parts.fname, u"USER")) return false;
  if (!StartsWith(parts.ext, u".TXT")) return false;
  if (parts.fname.size() != 8) return false;
  for (size_t i = 4; i < 8; ++i) {
    if (!IsAsciiDigit(parts.fname[i])) return false;
  }
  return true;
}

}  // namespace

bool CKorvelJob::CheckRecordFile(const std::u16string& text, RecordFileInfo& info) {
  info = RecordFileInfo{};
  if (text.empty()) {
    ShowError(MSG_RECORD_NOT_SPECIFIED);
    return false;
  }
  // A text whose full path is too long is refused like a name whose parts
  // do not fit.
  platform::PathParts parts;
  if (!platform::FullPath(text, m_CurrentFolder.Get(), info.path) ||
      !platform::SplitPath(info.path, parts) || !IsRecordFileName(parts)) {
    ShowError(MSG_RECORD_NAME_WRONG);
    return false;
  }
  info.drive = parts.drive;
  info.dir = parts.dir;
  info.fname = parts.fname;
  info.ext = parts.ext;

  if (!platform::Exists(info.path)) {
    ShowError(MSG_RECORD_NOT_EXIST);
    return false;
  }
  m_bUserFile = StartsWith(info.fname, u"TIME") ? JobKind::AccessRecords : JobKind::UserFile;

  platform::TextReader file;
  if (!file.Open(info.path)) {
    ShowSystemError(MSG_RECORD_NOT_OPENED, file.Error());
    return false;
  }
  if (m_bUserFile == JobKind::UserFile) return true;  // a user file is not tested for content

  // Only the beginning of the first line is looked at.
  std::string line;
  if (!file.ReadLinePrefix(line, kSuccessPrefix.size())) {
    ShowSystemError(MSG_RECORD_NOT_LOADED, file.Error());
    return false;
  }
  if (!line.starts_with(kSuccessPrefix)) {
    ShowError(MSG_RECORD_FORMAT_WRONG);
    return false;
  }
  // The file must end with ")" itself, not with a line end after it.
  if (!file.Seek(0, platform::SeekFrom::End) || !file.Seek(-1, platform::SeekFrom::Current) ||
      !file.ReadString(line)) {
    ShowSystemError(MSG_RECORD_NOT_LOADED, file.Error());
    return false;
  }
  if (line.empty() || line[0] != ')') {
    ShowError(MSG_RECORD_FORMAT_WRONG);
    return false;
  }
  return true;
}

bool CKorvelJob::CheckSaveFolder(const std::u16string& text, std::u16string& fullPath) {
  fullPath.clear();
  if (text.empty()) {
    ShowError(MSG_FOLDER_NOT_SPECIFIED);
    return false;
  }
  if (!platform::FullPath(text, m_CurrentFolder.Get(), fullPath) ||
      !platform::IsDirectory(fullPath)) {
    fullPath.clear();
    ShowError(MSG_FOLDER_NOT_EXIST);
    return false;
  }
  return true;
}
