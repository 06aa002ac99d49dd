// The user list: every user line of a user file as one line of UserList.txt.
#include <cstdint>
#include <string_view>

#include "engine/AttrValue.h"
#include "engine/KorvelJob.h"
#include "engine/LineWatch.h"
#include "engine/OutputNames.h"
#include "engine/RecordFileFormat.h"
#include "engine/UserLineSet.h"
#include "platform/FileSystem.h"
#include "platform/FileWriter.h"
#include "platform/TextReader.h"

namespace {

// Searched in this order; the first key found names the user's method.
constexpr std::string_view kCheckTypes[] = {
    "check_type=\"face\"",      "check_type=\"num&face\"", "check_type=\"card&photo\"",
    "check_type=\"card&face\"", "check_type=\"card\"",
};
constexpr int kCheckTypeCount = static_cast<int>(std::size(kCheckTypes));

// What a user line gives, looked at as it streams past: its beginning, the
// check types it names, its id and name, and the hash of its bytes.
struct UserLineWatch {
  std::string prefix;
  KeySearch checkTypes[kCheckTypeCount] = {KeySearch(kCheckTypes[0]), KeySearch(kCheckTypes[1]),
                                           KeySearch(kCheckTypes[2]), KeySearch(kCheckTypes[3]),
                                           KeySearch(kCheckTypes[4])};
  KeyCapture id{kIdKey, kIdKey.size() + kIdFieldSize - 1};
  KeyCapture name{kNameKey, kNameKey.size() + kNameFieldSize - 1};
  LineHash hash;

  bool Read(platform::TextReader& file, bool hashed) {
    prefix.clear();
    for (KeySearch& search : checkTypes) search.Reset();
    id.Reset();
    name.Reset();
    hash.Reset();
    return file.ReadLinePieces([&](std::string_view piece, bool last) {
      if (prefix.size() < kSuccessPrefix.size()) {
        prefix.append(piece.substr(0, kSuccessPrefix.size() - prefix.size()));
      }
      // Other lines are skipped: only a user line is looked at further.
      if (!prefix.starts_with(kSuccessPrefix.substr(0, prefix.size()))) return;
      for (KeySearch& search : checkTypes) search.Feed(piece);
      id.Feed(piece);
      name.Feed(piece);
      if (hashed) hash.Feed(piece, last);
    });
  }
  bool IsUserLine() const { return prefix == kSuccessPrefix; }
  int MethodOf(int previous) const {
    for (int method = 0; method < kCheckTypeCount; ++method) {
      if (checkTypes[method].Found()) return method;
    }
    return previous;
  }
};

}  // namespace

StepResult CKorvelJob::ConvertUserData(const std::vector<std::u16string>& userPaths,
                                       const std::u16string& jobFolder) {
  ShowStatus(MSG_USER_CONVERTING);
  SetProgressPos(0);
  return EndStep(WriteUserList(userPaths, jobFolder));
}

// Nothing written is removed after a failure: the job folder, and tmp.txt
// once it was made, stay. Of several files each identical user line is
// listed once, where it first appears.
StepResult CKorvelJob::WriteUserList(const std::vector<std::u16string>& userPaths,
                                     const std::u16string& jobFolder) {
  if (!CreateJobFolder(jobFolder)) return StepResult::Failed;

  int users = 0;
  if (!ListUsers(userPaths, users)) return StepResult::Failed;
  if (!WriteReportFromWorkFile(kUserListName, MakeReportPiece(&CLangBase::MakeUserHeader, users),
                               MakeReportPiece(&CLangBase::MakeUserFooter))) {
    return StepResult::Failed;
  }
  m_Tally.users = users;
  m_Tally.userList = true;
  SetProgressPos(100);
  return StepResult::Done;
}

// Every user line of the files into tmp.txt; users is their count.
bool CKorvelJob::ListUsers(const std::vector<std::u16string>& userPaths, int& users) {
  const bool several = userPaths.size() > 1;
  platform::TextWriter work;
  UserLineSet listed(userPaths);
  UserLineWatch line;
  int method = kMethodUnnamed;
  char16_t id[kIdFieldSize];
  char16_t name[kNameFieldSize];
  bool written = true;
  for (size_t file = 0; file < userPaths.size() && written; ++file) {
    platform::TextReader userFile;
    ConcernRecordFile(static_cast<int>(file));
    // Of several files, lines are read again to be compared meanwhile.
    if (!userFile.Open(userPaths[file], several)) {
      ShowSystemError(MSG_RECORD_NOT_OPENED, userFile.Error());
      return false;
    }
    if (file == 0 && !work.Create(platform::JoinPath(m_CurrentFolder.Get(), kWorkFileName))) {
      ShowSystemError(MSG_WORK_FILE_NOT_OPENED, work.Error());
      return false;
    }
    for (uint64_t offset = 0; line.Read(userFile, several); offset = userFile.GetPosition()) {
      if (!line.IsUserLine()) continue;
      method = line.MethodOf(method);
      bool readFailed = false;
      int error = 0;
      if (several &&
          !listed.Insert(static_cast<int>(file), offset, line.hash.Digest(), readFailed, error)) {
        if (!readFailed) continue;
        ShowSystemError(MSG_RECORD_NOT_LOADED, error);
        return false;
      }
      GetAttrValue(line.id.Text(), kIdKey, kIdFieldSize, static_cast<int>(kIdKey.size()), id);
      GetAttrValue(line.name.Text(), kNameKey, kNameFieldSize, static_cast<int>(kNameKey.size()),
                   name);
      const ReportPiece text = MakeReportPiece(&CLangBase::MakeUserLine, method, id, name);
      written = work.WriteText(text.bytes, text.Size());
      if (!written) break;  // reported at Commit below
      ++users;
    }
    if (userFile.ReadFailed()) {
      ShowSystemError(MSG_RECORD_NOT_LOADED, userFile.Error());
      return false;
    }
  }
  if (!work.CommitForReading(m_WorkFile)) {
    ShowSystemError(MSG_WORK_FILE_NOT_OPENED, work.Error());
    return false;
  }
  return true;
}
