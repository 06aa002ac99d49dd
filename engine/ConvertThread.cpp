// The order of a job's steps and the result code each path ends with.
#include <algorithm>
#include <chrono>

#include "engine/KorvelJob.h"
#include "engine/OutputNames.h"
#include "engine/RecordFileList.h"
#include "platform/FileSystem.h"
#include "platform/Utf.h"

int CKorvelJob::ConvertThread(CKorvelJob& job) { return job.RunJob(); }

unsigned CKorvelJob::ConvertThread(void* param) {
  return static_cast<unsigned>(ConvertThread(*static_cast<CKorvelJob*>(param)));
}

int CKorvelJob::RunJob() {
  int result = JOB_FAILED;
  std::vector<RecordFileInfo> infos;
  std::u16string saveFolder;
  m_RecordFileTexts = SplitRecordFileText(GetRecordFileText());
  m_RecordFileConcerned = m_RecordFileTexts.front();
  m_nRefusedRecordFile = -1;
  m_JobFolder.clear();
  m_FrontPage.clear();
  m_SaveFolderPath.clear();
  m_StartTime = std::chrono::duration_cast<std::chrono::seconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();

  if (CheckRecordFiles(infos) && CheckSaveFolder(GetSaveFolderText(), saveFolder)) {
    m_SaveFolderPath = saveFolder;
    const std::u16string name = JobFolderName(infos);
    if (name.size() + saveFolder.size() >= kJobPathLimit) {
      ShowError(MSG_PATH_TOO_LONG);
    } else {
      // The save folder unchanged: a root's trailing separator is doubled.
      m_JobFolderStem = saveFolder + platform::PathSeparator() + name;
      const std::u16string jobFolder = NameJobFolder(m_JobFolderStem);
      // The volume that will hold the job folder: its drive's root on
      // Windows, the save folder itself where paths have no drive.
      const std::u16string root = platform::FreeSpaceRoot(saveFolder);
      std::vector<std::u16string> paths;
      paths.reserve(infos.size());
      for (const RecordFileInfo& info : infos) paths.push_back(info.path);
      result = m_bUserFile == 0 ? RunAccessRecordSteps(paths, jobFolder, root)
                                : RunUserFileSteps(paths, jobFolder, root);
    }
  }
  m_JobFolderStem.clear();
  PostConvertDone(result);
  return result;
}

int CKorvelJob::CheckRecordFiles(std::vector<RecordFileInfo>& infos) {
  // Each file a bit of the index's entries: more could not be told apart.
  if (m_RecordFileTexts.size() > static_cast<size_t>(kMaxRecordFiles)) {
    ShowError(MSG_PATH_TOO_LONG);
    return 0;
  }
  for (size_t file = 0; file < m_RecordFileTexts.size(); ++file) {
    m_RecordFileConcerned = m_RecordFileTexts[file];
    RecordFileInfo info;
    const int firstKind = m_bUserFile;
    bool passed = CheckRecordFile(m_RecordFileConcerned, info) != 0;
    if (passed && file > 0 && m_bUserFile != firstKind) {
      ShowError(MSG_RECORD_KINDS_MIXED);
      passed = false;
    }
    if (!passed) {
      m_nRefusedRecordFile = static_cast<int>(file);
      return 0;
    }
    infos.push_back(std::move(info));
  }
  return 1;
}

int CKorvelJob::RunAccessRecordSteps(const std::vector<std::u16string>& paths,
                                     const std::u16string& jobFolder, const std::u16string& root) {
  int step = ReadRecordData(paths);
  if (step == STEP_FAILED) return JOB_FAILED;
  if (step == STEP_STOPPED || m_bRunning == 0) return JOB_STOPPED;

  ShowStatus(MSG_RECORD_SORTING);
  SetProgressPos(0);
  // In place: the C library's qsort takes a second buffer as large as the index.
  std::sort(m_pIndex, m_pIndex + m_nRecords, [](const RecordIndex& a, const RecordIndex& b) {
    return CompareRecordTime(&a, &b) < 0;
  });
  SetProgressPos(100);
  if (m_bRunning == 0) return JOB_STOPPED;

  ShowStatus(MSG_RECORD_SPACE);
  SetProgressPos(0);
  if (!CheckDiskSpace(root, 0)) return JOB_FAILED;
  SetProgressPos(100);
  if (m_bRunning == 0) return JOB_STOPPED;

  step = ConvertRecordData(paths, jobFolder);
  if (step == STEP_FAILED) return JOB_FAILED;
  if (step == STEP_STOPPED) return JOB_STOPPED;

  WaitBeforeCompletion();
  ShowMessageBox(Message(MSG_RECORD_DONE), MessageKind::Completion);
  return JOB_COMPLETED;
}

int CKorvelJob::RunUserFileSteps(const std::vector<std::u16string>& paths,
                                 const std::u16string& jobFolder, const std::u16string& root) {
  ShowStatus(MSG_USER_SPACE);
  SetProgressPos(0);
  if (!CheckDiskSpace(root, 1)) return JOB_FAILED;
  SetProgressPos(100);

  // A stop during the free-space check is seen when the list is written.
  const int step = ConvertUserData(paths, jobFolder);
  if (step == STEP_FAILED) return JOB_FAILED;
  if (step == STEP_STOPPED) return JOB_STOPPED;

  WaitBeforeCompletion();
  ShowMessageBox(Message(MSG_USER_DONE), MessageKind::Completion);
  return JOB_COMPLETED;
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
    const platform::NewFolder made = platform::MakeNewDirectory(jobFolder);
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
      ShowError(MSG_FOLDER_NOT_CREATED);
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

CKorvelJob::OutputPlace CKorvelJob::OutputToShow() const {
  if (!m_FrontPage.empty()) return {m_FrontPage, true, m_SaveFolderPath};
  return {m_SaveFolderPath, false, m_SaveFolderPath};
}
