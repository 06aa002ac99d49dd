// The job as korvel-convert runs it: fields from the arguments, status and
// progress on a terminal, message boxes as printed lines.
#pragma once

#include <string>

#include "engine/KorvelJob.h"

enum class CountAnswer { Ask, Yes, No };

class CliJob : public CKorvelJob {
 public:
  CliJob(std::u16string recordFile, std::u16string saveFolder, CountAnswer answer);
  ~CliJob() override;

  std::u16string GetRecordFileText() override { return m_RecordFile; }
  std::u16string GetSaveFolderText() override { return m_SaveFolder; }
  void SetStatusText(const std::u16string& text) override;
  int GetProgressPos() override { return m_nProgress; }
  void SetProgressPos(int pos) override;
  MessageAnswer ShowMessageBox(const std::u16string& text, MessageKind kind) override;
  void PostConvertDone(int result) override { m_nResult = result; }

  int Result() const { return m_nResult; }

 protected:
  void WaitBeforeCompletion() override {}  // nobody needs to read a window

 private:
  void DrawStatusLine();
  void EndStatusLine();
  MessageAnswer AskCountQuestion();

  std::u16string m_RecordFile;
  std::u16string m_SaveFolder;
  CountAnswer m_Answer;
  bool m_bTerminal;
  std::string m_Status;
  int m_nProgress = 0;
  bool m_bStatusShown = false;
  int m_nResult = JOB_FAILED;
};
