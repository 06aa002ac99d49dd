// The conversion job: its members, its steps, and the seven operations by
// which it reaches the user interface. The dialog, the command-line tool and
// the tests' scripted double each derive from it and supply the operations.
#pragma once

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/JobTypes.h"
#include "engine/RecordIndex.h"
#include "engine/RecordSink.h"
#include "lang/LangHolder.h"
#include "platform/Paths.h"

namespace platform {
class TextReader;
}
class RecordMerge;
class RecordScan;

// One piece of a report file as a language makes it (a header, a footer or a
// line): the 256-byte buffer that every report operation fills.
struct ReportPiece {
  static constexpr int kSize = 256;
  char bytes[kSize] = {};
  // The bytes before the terminator, which every operation writes.
  size_t Size() const {
    const void* end = std::memchr(bytes, '\0', kSize);
    return end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - bytes) : kSize;
  }
};

class CKorvelJob {
 public:
  CKorvelJob();
  virtual ~CKorvelJob();
  CKorvelJob(const CKorvelJob&) = delete;
  CKorvelJob& operator=(const CKorvelJob&) = delete;

  // The worker's procedure: runs the job and returns its result code
  // (JOB_COMPLETED, JOB_FAILED or JOB_STOPPED) after posting it.
  // Whoever starts the job sets m_bRunning to 1 before the worker starts,
  // so that a stop asked before the worker's first step is not lost.
  static int ConvertThread(CKorvelJob& job);
  // The same in the form of a C thread procedure; param must be the
  // CKorvelJob* itself, not a pointer to a class derived from it and
  // converted straight to void*.
  static unsigned ConvertThread(void* param);

  // Checks: 1 passes, 0 refused after a message.
  int CheckRecordFile(const std::u16string& text, RecordFileInfo& info);
  int CheckSaveFolder(const std::u16string& text, std::u16string& fullPath);
  int CheckDiskSpace(const std::u16string& root, int userFile);

  // Work steps: STEP_DONE, STEP_FAILED or STEP_STOPPED.
  int ReadRecordData(const std::u16string& recordPath);
  int ConvertRecordData(const std::u16string& recordPath, const std::u16string& jobFolder);
  int ConvertUserData(const std::u16string& userPath, const std::u16string& jobFolder);
  // The same for a job of several record files of one kind, in the order
  // given: one index with each record once, one tree, one user list.
  int ReadRecordData(const std::vector<std::u16string>& recordPaths);
  int ConvertRecordData(const std::vector<std::u16string>& recordPaths,
                        const std::u16string& jobFolder);
  int ConvertUserData(const std::vector<std::u16string>& userPaths,
                      const std::u16string& jobFolder);

  // 1 on success, 0 after a message.
  int MakeMonthReport(const std::u16string& current, const std::u16string& next, int count,
                      int mode);
  int ExtractPhoto(platform::TextReader& recordFile, const RecordIndex& entry);
  // The same, written as fileName in the Photo folder.
  int ExtractPhotoAs(platform::TextReader& recordFile, const std::u16string& fileName);
  // Reads the photo text that follows the key where recordFile stands into
  // text (kWorkBufSize bytes), its length into length: 0, or the message
  // that refuses it, with the system's error code of a failed read.
  int GatherPhoto(platform::TextReader& recordFile, char* text, size_t& length, int& systemError);

  void FreeIndex();

  // --- the seven operations of the user interface ---
  virtual std::u16string GetRecordFileText() = 0;
  virtual std::u16string GetSaveFolderText() = 0;
  virtual void SetStatusText(const std::u16string& text) = 0;
  virtual int GetProgressPos() = 0;
  virtual void SetProgressPos(int pos) = 0;
  // Shows text as a box of that kind and returns the answer once it is
  // closed: Ok, or Yes or No for the count question.
  virtual MessageAnswer ShowMessageBox(const std::u16string& text, MessageKind kind) = 0;
  virtual void PostConvertDone(int result) = 0;

  // The text of a catalogue message in the chosen language; empty without one.
  std::u16string Message(int id) const;

  // The error box of message id for a failure that a system call gave:
  // systemError is its code (errno; GetLastError() on Windows), or 0 when
  // none is known. While the box is shown LastSystemError() gives the code,
  // so a front end may add the system's own text to the message.
  void ShowSystemError(int id, int systemError);
  int LastSystemError() const { return m_nLastSystemError; }

  // The job owns the holder, and through it the language; null before one
  // is chosen.
  std::unique_ptr<CLangHolder> m_pLang;
  int m_bUserFile = 0;
  RecordIndex* m_pIndex = nullptr;  // from malloc; freed with FreeIndex
  int m_nRecords = 0;
  std::unique_ptr<char[]> m_WorkBuf;  // kWorkBufSize bytes
  std::atomic<int> m_bRunning{0};
  platform::CurrentFolder m_CurrentFolder;
  // Optional outputs of an access record job beside the monthly reports,
  // off unless a front end turns them on: 20YYMM.csv and 20YYMM-days.csv,
  // and the photo pages 20YYMM.html with index.html.
  bool m_bWriteSpreadsheets = false;
  bool m_bWritePages = false;
  bool m_bWriteWorkbooks = false;  // 20YYMM.xlsx and all.xlsx

  // The attendance book (views/AttendanceBook.h), and the hours without a
  // passage after which it begins a person's next working period.
  bool m_bWriteAttendance = false;
  int m_nPeriodGapHours = 6;

  // The record files of the job being run (or run last) as the record field
  // gave them: one text, or each of a list.
  const std::vector<std::u16string>& RecordFileTexts() const { return m_RecordFileTexts; }
  // The one of them that the job's latest check, read or message concerns.
  const std::u16string& RecordFileConcerned() const { return m_RecordFileConcerned; }
  // The number of the record file that refused the job, or -1.
  int RefusedRecordFile() const { return m_nRefusedRecordFile; }

  // The job folder this job created, as a full path; empty until it has.
  const std::u16string& JobFolder() const { return m_JobFolder; }
  // What a front end shows once the job has completed: the page a person
  // opens first when the job wrote one (index.html), otherwise the save
  // folder as the job resolved it, which a relative text left to the
  // process's working folder would miss.
  struct OutputPlace {
    std::u16string path;
    bool page = false;
  };
  OutputPlace OutputToShow() const;

 protected:
  // The pause before the completion message; front ends without a window skip it.
  virtual void WaitBeforeCompletion();
  void ShowStatus(int id);
  void ShowError(int id);
  // The language object, or null without one.
  const CLangBase* Language() const;
  // The piece that a report operation of the language (MakeRecordHeader and
  // the rest) makes from args; empty without a language.
  template <class... Params, class... Args>
  ReportPiece MakeReportPiece(int (CLangBase::*make)(char*, int, Params...) const,
                              const Args&... args) const {
    ReportPiece piece;
    if (const CLangBase* lang = Language()) (lang->*make)(piece.bytes, ReportPiece::kSize, args...);
    return piece;
  }
  // A work step's result as it ends: STEP_STOPPED whenever m_bRunning is
  // 0 by then, whatever the step itself gave.
  int EndStep(int result) const { return m_bRunning == 0 ? STEP_STOPPED : result; }
  // Writes the report reportName in the current folder: header, the work
  // file's bytes, footer. Then removes the work file and goes up to the
  // parent folder. 1 on success; 0 after message 23, the work file kept.
  int WriteReportFromWorkFile(const std::u16string& reportName, const ReportPiece& header,
                              const ReportPiece& footer);
  // Sets the bar only when the position changes.
  void UpdateProgress(int pos);
  // The job folder's name before any number: the record file's stem, or
  // what names several.
  static std::u16string JobFolderName(const std::vector<RecordFileInfo>& infos);
  // The first free job folder name of stem S/B: S/B, or S/B-(n).
  static std::u16string NameJobFolder(const std::u16string& stem);
  // Creates the job folder named named, the first thing a conversion step
  // does on disk, and moves the job's current folder into it. Making it is
  // what takes the name: when another job has made a folder of that name
  // since the job was named, the next free name of this job's stem is taken
  // instead. The folder made is JobFolder(). False after message 17.
  bool CreateJobFolder(const std::u16string& named);
  // S/B of the job being run; empty outside a job, where a taken name fails.
  std::u16string m_JobFolderStem;
  // The save folder of the job being run, as a full path.
  std::u16string m_SaveFolderPath;
  bool GrowIndex(size_t needed);

  size_t m_nIndexCapacity = 0;

 private:
  struct MonthPass;
  // Which file of how many a scan reads, and what merges them.
  struct ScanPart {
    int file;
    int files;
    RecordMerge* merge;  // null for a job of one file
  };

  std::vector<std::u16string> m_RecordFileTexts;
  std::u16string m_RecordFileConcerned;
  int m_nRefusedRecordFile = -1;

  std::u16string m_JobFolder;
  std::u16string m_FrontPage;
  int64_t m_StartTime = 0;     // when the job being run started, seconds since 1970
  int m_nLastSystemError = 0;  // during an error box of ShowSystemError
  int RunJob();
  // Every record file of the field, in order: 1 when all pass and are of
  // one kind (m_bUserFile), 0 after a message.
  int CheckRecordFiles(std::vector<RecordFileInfo>& infos);
  int RunAccessRecordSteps(const std::vector<std::u16string>& paths,
                           const std::u16string& jobFolder, const std::u16string& root);
  int RunUserFileSteps(const std::vector<std::u16string>& paths, const std::u16string& jobFolder,
                       const std::u16string& root);
  // The bodies of the work steps, which open their files as they go and
  // return at the first failure; the files close as they go out of scope.
  int ScanRecordFile(RecordScan& scan, const ScanPart& part);
  int WriteMonthReports(const std::vector<std::u16string>& recordPaths,
                        const std::u16string& jobFolder);
  // The month step's pieces; 1 on success, 0 after a message.
  int OpenMonth(MonthPass& pass, const std::u16string& month, int first);
  int CloseMonth(MonthPass& pass);
  int WriteMonthRecord(MonthPass& pass, const RecordIndex& entry);
  // Commits the records read so far in report order, with wait all of
  // them; 1, or 0 after a message.
  int CommitRecords(MonthPass& pass, bool wait);
  void DropPhotosFrom(MonthPass& pass, size_t first);
  int OutputsFailed(const RecordSink& sink);
  // Makes record file number file the one the next message concerns.
  void ConcernRecordFile(int file);
  int WriteUserList(const std::vector<std::u16string>& userPaths, const std::u16string& jobFolder);
};
