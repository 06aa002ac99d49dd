// The user list: every user line of a user file as one line of UserList.txt.
#include <cstring>
#include <string_view>

#include "engine/AttrValue.h"
#include "engine/KorvelJob.h"
#include "engine/RecordFileFormat.h"
#include "platform/FileSystem.h"
#include "platform/FileWriter.h"
#include "platform/TextReader.h"

namespace {

// Searched in this order; the first key found names the user's method.
constexpr std::string_view kCheckTypes[] = {
    "check_type=\"face\"",      "check_type=\"num&face\"", "check_type=\"card&photo\"",
    "check_type=\"card&face\"", "check_type=\"card\"",
};

// Gives the index in kCheckTypes, so check_type="card" gives 4. The closing quote is part of each
// key, which keeps "card" from matching "card&photo". A line that names no type keeps the method
// of the user line before it.
int MethodOf(const std::string& line, int previous) {
  for (int method = 0; method < static_cast<int>(std::size(kCheckTypes)); ++method) {
    if (line.find(kCheckTypes[method]) != std::string::npos) return method;
  }
  return previous;
}

constexpr int kTextSize = 256;

}  // namespace

// Works in two passes, because the header holds the number of users, known only once the whole
// file is read: the lines go to tmp.txt first and are then copied in behind the header. A failure
// leaves the files made so far in place.
int CKorvelJob::ConvertUserData(const std::u16string& userPath, const std::u16string& jobFolder) {
  ShowStatus(MSG_USER_CONVERTING);
  SetProgressPos(0);
  // Failed until the last step is through, so each jump to end only has to show its message first.
  int result = STEP_FAILED;
  CLangBase* lang = m_pLang != nullptr ? m_pLang->m_pLang : nullptr;
  char text[kTextSize];
  auto write = [&](platform::TextWriter& file) { return file.WriteText(text, std::strlen(text)); };

  // Declared ahead of the first goto, since C++ forbids a jump past an initialization into its
  // scope.
  platform::TextReader userFile;
  platform::TextWriter work;
  platform::TextReader workIn;
  platform::TextWriter list;
  std::u16string workPath;
  std::string line;
  int method = kMethodUnnamed;
  int users = 0;
  char16_t id[kIdFieldSize];
  char16_t name[kNameFieldSize];

  if (platform::MakeDirectory(jobFolder) != 0) {
    ShowError(MSG_FOLDER_NOT_CREATED);
    goto end;
  }
  m_CurrentFolder.Set(jobFolder);
  workPath = platform::JoinPath(m_CurrentFolder.Get(), u"tmp.txt");

  if (!userFile.Open(userPath)) {
    ShowError(MSG_RECORD_NOT_OPENED);
    goto end;
  }
  if (!work.Create(workPath)) {
    ShowError(MSG_WORK_FILE_NOT_OPENED);
    goto end;
  }
  while (userFile.ReadString(line)) {
    if (!line.starts_with(kSuccessPrefix)) continue;
    method = MethodOf(line, method);
    GetAttrValue(line, kIdKey, kIdFieldSize, static_cast<int>(kIdKey.size()), id);
    GetAttrValue(line, kNameKey, kNameFieldSize, static_cast<int>(kNameKey.size()), name);
    // Emptied for each user, so that without a language object nothing is written instead of the
    // previous text; the user is counted all the same.
    text[0] = 0;
    if (lang != nullptr) lang->MakeUserLine(text, kTextSize, method, id, name);
    if (!write(work)) break;  // reported at Close below
    ++users;
  }
  // ReadString gives false at the file's end and after a failed read alike, so the two are told
  // apart here, before the count is used.
  if (userFile.ReadFailed()) {
    ShowError(MSG_RECORD_NOT_LOADED);
    goto end;
  }
  userFile.Close();
  if (!work.Close()) {
    ShowError(MSG_WORK_FILE_NOT_OPENED);
    goto end;
  }

  if (!workIn.Open(workPath)) {
    ShowError(MSG_WORK_FILE_NOT_OPENED);
    goto end;
  }
  if (!list.Create(platform::JoinPath(m_CurrentFolder.Get(), u"UserList.txt"))) {
    ShowError(MSG_WORK_FILE_NOT_OPENED);
    goto end;
  }
  text[0] = 0;
  if (lang != nullptr) lang->MakeUserHeader(text, kTextSize, users);
  write(list);
  // Read gives 0 at the end and on failure too; ReadFailed below decides which it was.
  for (size_t got; (got = workIn.Read(m_WorkBuf.get(), kWorkBufSize)) > 0;) {
    if (!list.WriteText(m_WorkBuf.get(), got)) break;
  }
  text[0] = 0;
  if (lang != nullptr) lang->MakeUserFooter(text, kTextSize);
  write(list);
  // A list cut short by a full disk or a read error is never reported as written.
  if (!list.Close() || workIn.ReadFailed()) {
    ShowError(MSG_WORK_FILE_NOT_OPENED);
    goto end;
  }
  // Closed before it is removed, as some systems refuse to remove an open file.
  workIn.Close();
  platform::RemoveFile(workPath);
  m_CurrentFolder.Enter(u"..");
  SetProgressPos(100);
  result = STEP_DONE;

end:
  // A stop outranks every other result, even when the list was completed or an error was shown.
  if (m_bRunning == 0) result = STEP_STOPPED;
  return result;
}
