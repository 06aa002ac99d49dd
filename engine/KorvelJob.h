// The conversion job: its members, its steps, and the seven operations by
// which it reaches the user interface. The dialog, the command-line tool and
// the tests' scripted double each derive from it and supply the operations.
#pragma once

#include <atomic>
#include <cstring>
#include <memory>
#include <string>

#include "engine/JobTypes.h"
#include "engine/RecordIndex.h"
#include "lang/LangHolder.h"
#include "platform/Paths.h"

namespace platform {
class TextReader;
}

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

  // 1 on success, 0 after a message.
  int MakeMonthReport(const std::u16string& current, const std::u16string& next, int count,
                      int mode);
  int ExtractPhoto(platform::TextReader& recordFile, const RecordIndex& entry);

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
  // The job folder of the last job that got as far as naming it.
  std::u16string m_JobFolder;

 protected:
  // The pause before the completion message; front ends without a window skip it.
  virtual void WaitBeforeCompletion();
  // Told the job folder's full path once this job has created it; for front
  // ends that report where the output went. The dialog has no use for it.
  virtual void JobFolderCreated(const std::u16string& /*jobFolder*/) {}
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
  // Job folder path for save folder S and base name B: S/B, or S/B-(n).
  static std::u16string NameJobFolder(const std::u16string& saveFolder,
                                      const std::u16string& baseName);
  // Creates the job folder, the first thing a conversion step does on disk.
  // Making it is what takes the name: when another job has made a folder of
  // that name since the job was named, the next free name of this job's
  // stem is taken instead, and jobFolder changes to it. False after
  // message 17.
  bool MakeJobFolder(std::u16string& jobFolder);
  // S/B of the job being run; empty outside a job, where a taken name fails.
  std::u16string m_JobFolderStem;
  bool GrowIndex(size_t needed);

  size_t m_nIndexCapacity = 0;

 private:
  int m_nLastSystemError = 0;  // during an error box of ShowSystemError
  int RunJob();
  int RunAccessRecordSteps(const RecordFileInfo& info, const std::u16string& jobFolder,
                           const std::u16string& root);
  int RunUserFileSteps(const RecordFileInfo& info, const std::u16string& jobFolder,
                       const std::u16string& root);
  // The bodies of the work steps, which open their files as they go and
  // return at the first failure; the files close as they go out of scope.
  int ScanRecordFile(const std::u16string& recordPath);
  int WriteMonthReports(const std::u16string& recordPath, const std::u16string& jobFolder);
  int WriteUserList(const std::u16string& userPath, const std::u16string& jobFolder);
};
