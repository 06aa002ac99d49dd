// The order of a job's steps and the result code each path ends with.
#include <algorithm>
#include <chrono>
#include <new>

#include "engine/KorvelJob.h"
#include "engine/OutputNames.h"
#include "engine/PhotoWriters.h"
#include "platform/FileSystem.h"
#include "platform/Utf.h"

JobResult CKorvelJob::ConvertThread(CKorvelJob& job) { return job.RunJob(); }

JobResult CKorvelJob::RunJob() {
  m_RecordFileTexts = m_Host.GetRecordFiles();
  // An empty field is one record file with no name.
  if (m_RecordFileTexts.empty()) m_RecordFileTexts.emplace_back();
  m_RecordFileConcerned = m_RecordFileTexts.front();
  m_nRefusedRecordFile = -1;
  m_JobFolder.clear();
  m_FrontPage.clear();
  m_SaveFolderPath.clear();
  m_Tally = {};
  m_StartTime = std::chrono::duration_cast<std::chrono::seconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
  JobResult result = JobResult::Failed;
  try {
    result = RunChecksAndSteps();
  } catch (const std::bad_alloc&) {
    // Memory ran out where no step could say so itself: the job ends with
    // the message for it, as a program that cannot go on must not abort.
    ShowError(MSG_NO_MEMORY);
  }
  m_JobFolderStem.clear();
  m_WorkFile.Close();
  m_Room.Close();
  // Nothing reads the index once the job has ended.
  FreeIndex();
  m_Host.PostConvertDone(result);
  return result;
}

JobResult CKorvelJob::RunChecksAndSteps() {
  std::vector<RecordFileInfo> infos;
  std::u16string saveFolder;
  if (!CheckRecordFiles(infos) || !CheckSaveFolder(m_Host.GetSaveFolderText(), saveFolder)) {
    return JobResult::Failed;
  }
  m_SaveFolderPath = saveFolder;
  const std::u16string name = JobFolderName(infos);
  if (name.size() + saveFolder.size() >= kJobPathLimit) {
    ShowError(MSG_PATH_TOO_LONG);
    return JobResult::Failed;
  }
  // The save folder unchanged: a root's trailing separator is doubled.
  m_JobFolderStem = saveFolder + platform::PathSeparator() + name;
  const std::u16string jobFolder = NameJobFolder(m_JobFolderStem);
  // The volume that will hold the job folder: its drive's root on
  // Windows, the save folder itself where paths have no drive.
  const std::u16string root = platform::FreeSpaceRoot(saveFolder);
  std::vector<std::u16string> paths;
  paths.reserve(infos.size());
  for (const RecordFileInfo& info : infos) paths.push_back(info.path);
  return m_bUserFile == JobKind::AccessRecords ? RunAccessRecordSteps(paths, jobFolder, root)
                                               : RunUserFileSteps(paths, jobFolder, root);
}

bool CKorvelJob::CheckRecordFiles(std::vector<RecordFileInfo>& infos) {
  // Each file a bit of the index's entries: more could not be told apart.
  if (m_RecordFileTexts.size() > static_cast<size_t>(kMaxRecordFiles)) {
    ShowError(MSG_PATH_TOO_LONG);
    return false;
  }
  for (size_t file = 0; file < m_RecordFileTexts.size(); ++file) {
    m_RecordFileConcerned = m_RecordFileTexts[file];
    RecordFileInfo info;
    const JobKind firstKind = m_bUserFile;
    bool passed = CheckRecordFile(m_RecordFileConcerned, info) != 0;
    if (passed && file > 0 && m_bUserFile != firstKind) {
      ShowError(MSG_RECORD_KINDS_MIXED);
      passed = false;
    }
    if (!passed) {
      m_nRefusedRecordFile = static_cast<int>(file);
      return false;
    }
    infos.push_back(std::move(info));
  }
  return true;
}

JobResult CKorvelJob::RunAccessRecordSteps(const std::vector<std::u16string>& paths,
                                           const std::u16string& jobFolder,
                                           const std::u16string& root) {
  StepResult step = ReadRecordData(paths);
  if (step == StepResult::Failed) return JobResult::Failed;
  if (step == StepResult::Stopped || m_bRunning == 0) return JobResult::Stopped;

  ShowStatus(MSG_RECORD_SORTING);
  SetProgressPos(0);
  // In place: the C library's qsort takes a second buffer as large as the index.
  std::sort(m_pIndex, m_pIndex + m_nRecords, [](const RecordIndex& a, const RecordIndex& b) {
    return CompareRecordTime(&a, &b) < 0;
  });
  SetProgressPos(100);
  if (m_bRunning == 0) return JobResult::Stopped;

  ShowStatus(MSG_RECORD_SPACE);
  SetProgressPos(0);
  if (!CheckDiskSpace(root, JobKind::AccessRecords)) return JobResult::Failed;
  SetProgressPos(100);
  if (m_bRunning == 0) return JobResult::Stopped;

  step = ConvertRecordData(paths, jobFolder);
  if (step == StepResult::Failed) return JobResult::Failed;
  if (step == StepResult::Stopped) return JobResult::Stopped;

  m_Host.WaitBeforeCompletion();
  ShowMessage(MSG_RECORD_DONE, MessageKind::Completion, Message(MSG_RECORD_DONE));
  return JobResult::Completed;
}

JobResult CKorvelJob::RunUserFileSteps(const std::vector<std::u16string>& paths,
                                       const std::u16string& jobFolder,
                                       const std::u16string& root) {
  ShowStatus(MSG_USER_SPACE);
  SetProgressPos(0);
  if (!CheckDiskSpace(root, JobKind::UserFile)) return JobResult::Failed;
  SetProgressPos(100);

  // A stop during the free-space check is seen when the list is written.
  const StepResult step = ConvertUserData(paths, jobFolder);
  if (step == StepResult::Failed) return JobResult::Failed;
  if (step == StepResult::Stopped) return JobResult::Stopped;

  m_Host.WaitBeforeCompletion();
  ShowMessage(MSG_USER_DONE, MessageKind::Completion, Message(MSG_USER_DONE));
  return JobResult::Completed;
}

// One file's stem (TIME0001); for several, the first and the last stem in
// sorted order (TIME0001-TIME0004), or the one stem and the number of files
// when those are the same (TIME0001-x2).
std::u16string CKorvelJob::JobFolderName(const std::vector<RecordFileInfo>& infos) {
  if (infos.size() == 1) return infos.front().fname;
  const auto [first, last] = std::minmax_element(
      infos.begin(), infos.end(),
      [](const RecordFileInfo& a, const RecordFileInfo& b) { return a.fname < b.fname; });
  if (first->fname != last->fname) return first->fname + kJobFolderRangeSeparator + last->fname;
  return first->fname + kJobFolderCountPrefix + platform::FromAscii(std::to_string(infos.size()));
}

// The first of stem, stem-(1), stem-(2) ... that is not a folder.
std::u16string CKorvelJob::NameJobFolder(const std::u16string& stem) {
  std::u16string candidate = stem;
  // Only folders move the counter on; a plain file of that name makes the
  // conversion step fail when it creates the folder.
  for (unsigned long long n = 1; platform::IsDirectory(candidate); ++n) {
    candidate = stem + kJobFolderNumberOpen + platform::FromAscii(std::to_string(n)) +
                kJobFolderNumberClose;
  }
  return candidate;
}

bool CKorvelJob::CreateJobFolder(const std::u16string& named) {
  std::u16string jobFolder = named;
  for (;;) {
    int error = 0;
    const platform::NewFolder made = platform::MakeNewDirectory(jobFolder, &error);
    if (made == platform::NewFolder::Made && !m_Room.Open(jobFolder, error)) {
      // Taken by someone else between its making and its opening.
      ShowSystemError(MSG_FOLDER_NOT_CREATED, error);
      return false;
    }
    if (made == platform::NewFolder::Made) {
      m_JobFolder = jobFolder;
      m_CurrentFolder.Set(jobFolder);
      return true;
    }
    // Only a folder moves the name on, as in the naming: a plain file of
    // that name still fails. Each turn finds a name that was free a moment
    // ago, so only jobs that keep taking names can keep this one waiting.
    if (made != platform::NewFolder::NameTaken || m_JobFolderStem.empty() ||
        !platform::IsDirectory(jobFolder)) {
      // A read-only save folder, say: the front end may add the system's reason.
      ShowSystemError(MSG_FOLDER_NOT_CREATED, error);
      return false;
    }
    jobFolder = NameJobFolder(m_JobFolderStem);
  }
}

void CKorvelJob::ConcernRecordFile(int file) {
  // Steps run on their own (tests, fuzz targets) know no field's texts.
  if (m_RecordFileTexts.size() > 1 && static_cast<size_t>(file) < m_RecordFileTexts.size()) {
    m_RecordFileConcerned = m_RecordFileTexts[static_cast<size_t>(file)];
  }
}

int CKorvelJob::PhotoWriterCount() const {
  return m_Options.photoWriters == JobOptions::kDefaultPhotoWriters ? PhotoWriters::DefaultCount()
                                                                    : m_Options.photoWriters;
}

CKorvelJob::OutputPlace CKorvelJob::OutputToShow() const {
  if (!m_FrontPage.empty()) return {m_FrontPage, true, m_SaveFolderPath};
  return {m_SaveFolderPath, false, m_SaveFolderPath};
}
