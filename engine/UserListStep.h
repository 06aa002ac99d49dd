// The user-list step: every user line of the job's user files as one line
// of the work file, from which the job writes UserList.txt.
#pragma once

#include <string>
#include <vector>

#include "engine/KorvelJob.h"
#include "engine/UserLineSet.h"
#include "platform/FileWriter.h"

class CKorvelJob::UserListStep {
 public:
  // In the job folder just made.
  UserListStep(CKorvelJob& job, const std::vector<std::u16string>& userPaths);

  // Every user line of the files into tmp.txt, which the step commits;
  // users is their count. False after a message.
  bool List(int& users);

 private:
  // The user lines of file number file, which the first file's turn
  // creates the work file for; false after a message.
  bool ListFile(size_t file);

  CKorvelJob& m_Job;
  const std::vector<std::u16string>& m_Paths;
  const bool m_Several;
  platform::TextWriter m_Work;
  // Of several files, the lines listed so far.
  UserLineSet m_Listed;
  int m_Method = kMethodUnnamed;
  int m_Users = 0;
  bool m_Written = true;  // false once a write failed, reported at the commit
};
