// The user-list step: every user line of the job's user files as one line
// of UserList.txt, by way of the work file.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/KorvelJob.h"
#include "platform/FileWriter.h"

class CKorvelJob::UserListStep {
 public:
  explicit UserListStep(CKorvelJob& job) : m_Job(job) {}

  // In the job folder just made. Nothing written is removed after a
  // failure: the job folder, and tmp.txt once it was made, stay. Of several
  // files each identical user line is listed once, where it first appears.
  StepResult Write(const std::vector<std::u16string>& userPaths);

 private:
  // The user lines of file number file into the work file, which the first
  // file creates; false after a message.
  bool ListFile(const std::vector<std::u16string>& userPaths, size_t file);

  CKorvelJob& m_Job;
  platform::TextWriter m_Work;
  std::unordered_set<std::string> m_Listed;
  std::string m_Line;
  int m_Method = kMethodUnnamed;
  int m_Users = 0;
  bool m_Written = true;  // false once a write failed, reported at the commit
};
