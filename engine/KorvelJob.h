// The conversion job: its members, its steps, and the seven operations by
// which it reaches the user interface. The dialog, the command-line tool and
// the tests' scripted double each derive from it and supply the operations.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/JobTypes.h"
#include "engine/RecordIndex.h"
#include "lang/LangHolder.h"
#include "platform/Paths.h"

namespace platform {
class TextReader;
}

class CKorvelJob {
 public:
  CKorvelJob();
  virtual ~CKorvelJob();
  CKorvelJob(const CKorvelJob&) = delete;
  CKorvelJob& operator=(const CKorvelJob&) = delete;

  // The worker's procedure: param is the CKorvelJob. Returns the result code
  // (JOB_COMPLETED, JOB_FAILED or JOB_STOPPED) after posting it.
  // Whoever starts the job sets m_bRunning to 1 before the worker starts,
  // so that a stop asked before the worker's first step is not lost.
  static unsigned ConvertThread(void* param);
  int RunJob();

  // Checks: 1 passes, 0 refused after a message.
  int CheckRecordFile(std::u16string text, RecordFileInfo& info);
  int CheckSaveFolder(std::u16string text, std::u16string& fullPath);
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
  // type is a combination of the MB_* values; returns IDOK, IDYES or IDNO.
  virtual int ShowMessageBox(const std::u16string& text, unsigned type) = 0;
  virtual void PostConvertDone(int result) = 0;

  // The text of a catalogue message in the chosen language; empty without one.
  std::u16string Message(int id) const;

  CLangHolder* m_pLang = nullptr;
  int m_bUserFile = 0;
  RecordIndex* m_pIndex = nullptr;  // from malloc; freed with FreeIndex
  int m_nRecords = 0;
  std::unique_ptr<char[]> m_WorkBuf;  // kWorkBufSize bytes
  std::atomic<int> m_bRunning{0};
  platform::CurrentFolder m_CurrentFolder;

 protected:
  // The pause before the completion message; front ends without a window skip it.
  virtual void WaitBeforeCompletion();
  void ShowStatus(int id);
  void ShowError(int id);
  // Sets the bar only when the position changes.
  void UpdateProgress(int pos);
  // Job folder path for save folder S and base name B: S/B, or S/B-(n).
  static std::u16string NameJobFolder(const std::u16string& saveFolder,
                                      const std::u16string& baseName);
  bool GrowIndex(size_t needed);

  size_t m_nIndexCapacity = 0;

 private:
  int RunAccessRecordSteps(const RecordFileInfo& info, const std::u16string& jobFolder,
                           const std::u16string& root);
  int RunUserFileSteps(const RecordFileInfo& info, const std::u16string& jobFolder,
                       const std::u16string& root);
};
