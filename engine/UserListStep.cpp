// The user list: every user line of a user file as one line of UserList.txt.
#include "engine/UserListStep.h"

#include <string_view>

#include "engine/AttrValue.h"
#include "engine/OutputNames.h"
#include "engine/RecordFileFormat.h"
#include "platform/FileSystem.h"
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

StepResult CKorvelJob::WriteUserList(const std::vector<std::u16string>& userPaths,
                                     const std::u16string& jobFolder) {
  if (!CreateJobFolder(jobFolder)) return StepResult::Failed;
  UserListStep step(*this);
  return step.Write(userPaths);
}

StepResult CKorvelJob::UserListStep::Write(const std::vector<std::u16string>& userPaths) {
  for (size_t file = 0; file < userPaths.size() && m_Written; ++file) {
    if (!ListFile(userPaths, file)) return StepResult::Failed;
  }
  if (!m_Work.Commit()) {
    m_Job.ShowSystemError(MSG_WORK_FILE_NOT_OPENED, m_Work.Error());
    return StepResult::Failed;
  }
  if (!m_Job.WriteReportFromWorkFile(kUserListName,
                                     m_Job.MakeReportPiece(&CLangBase::MakeUserHeader, m_Users),
                                     m_Job.MakeReportPiece(&CLangBase::MakeUserFooter))) {
    return StepResult::Failed;
  }
  m_Job.m_Tally.users = m_Users;
  m_Job.m_Tally.userList = true;
  m_Job.SetProgressPos(100);
  return StepResult::Done;
}

bool CKorvelJob::UserListStep::ListFile(const std::vector<std::u16string>& userPaths, size_t file) {
  platform::TextReader userFile;
  m_Job.ConcernRecordFile(static_cast<int>(file));
  if (!userFile.Open(userPaths[file])) {
    m_Job.ShowSystemError(MSG_RECORD_NOT_OPENED, userFile.Error());
    return false;
  }
  if (file == 0 && !m_Work.Create(platform::JoinPath(m_Job.m_CurrentFolder.Get(), kWorkFileName))) {
    m_Job.ShowSystemError(MSG_WORK_FILE_NOT_OPENED, m_Work.Error());
    return false;
  }
  char16_t id[kIdFieldSize];
  char16_t name[kNameFieldSize];
  while (userFile.ReadString(m_Line)) {
    if (!m_Line.starts_with(kSuccessPrefix)) continue;
    m_Method = MethodOf(m_Line, m_Method);
    if (userPaths.size() > 1 && !m_Listed.insert(m_Line).second) continue;
    GetAttrValue(m_Line, kIdKey, kIdFieldSize, static_cast<int>(kIdKey.size()), id);
    GetAttrValue(m_Line, kNameKey, kNameFieldSize, static_cast<int>(kNameKey.size()), name);
    const ReportPiece text = m_Job.MakeReportPiece(&CLangBase::MakeUserLine, m_Method, id, name);
    m_Written = m_Work.WriteText(text.bytes, text.Size());
    if (!m_Written) break;  // reported at the commit
    ++m_Users;
  }
  if (userFile.ReadFailed()) {
    m_Job.ShowSystemError(MSG_RECORD_NOT_LOADED, userFile.Error());
    return false;
  }
  return true;
}
