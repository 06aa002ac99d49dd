// The user list: every user line of a user file as one line of UserList.txt.
#include <string_view>
#include <unordered_set>

#include "engine/AttrValue.h"
#include "engine/KorvelJob.h"
#include "engine/OutputNames.h"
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

int MethodOf(const std::string& line, int previous) {
  for (int method = 0; method < static_cast<int>(std::size(kCheckTypes)); ++method) {
    if (line.find(kCheckTypes[method]) != std::string::npos) return method;
  }
  return previous;
}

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
  {
    platform::TextWriter work;
    std::unordered_set<std::string> listed;
    std::string line;
    int method = kMethodUnnamed;
    char16_t id[kIdFieldSize];
    char16_t name[kNameFieldSize];
    bool written = true;
    for (size_t file = 0; file < userPaths.size() && written; ++file) {
      platform::TextReader userFile;
      ConcernRecordFile(static_cast<int>(file));
      if (!userFile.Open(userPaths[file])) {
        ShowSystemError(MSG_RECORD_NOT_OPENED, userFile.Error());
        return StepResult::Failed;
      }
      if (file == 0 && !work.Create(platform::JoinPath(m_CurrentFolder.Get(), kWorkFileName))) {
        ShowSystemError(MSG_WORK_FILE_NOT_OPENED, work.Error());
        return StepResult::Failed;
      }
      while (userFile.ReadString(line)) {
        if (!line.starts_with(kSuccessPrefix)) continue;
        method = MethodOf(line, method);
        if (userPaths.size() > 1 && !listed.insert(line).second) continue;
        GetAttrValue(line, kIdKey, kIdFieldSize, static_cast<int>(kIdKey.size()), id);
        GetAttrValue(line, kNameKey, kNameFieldSize, static_cast<int>(kNameKey.size()), name);
        const ReportPiece text = MakeReportPiece(&CLangBase::MakeUserLine, method, id, name);
        written = work.WriteText(text.bytes, text.Size());
        if (!written) break;  // reported at Commit below
        ++users;
      }
      if (userFile.ReadFailed()) {
        ShowSystemError(MSG_RECORD_NOT_LOADED, userFile.Error());
        return StepResult::Failed;
      }
    }
    if (!work.Commit()) {
      ShowSystemError(MSG_WORK_FILE_NOT_OPENED, work.Error());
      return StepResult::Failed;
    }
  }

  if (!WriteReportFromWorkFile(kUserListName, MakeReportPiece(&CLangBase::MakeUserHeader, users),
                               MakeReportPiece(&CLangBase::MakeUserFooter))) {
    return StepResult::Failed;
  }
  m_Tally.users = users;
  m_Tally.userList = true;
  SetProgressPos(100);
  return StepResult::Done;
}
