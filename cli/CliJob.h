// The job as korvel-convert runs it: fields from the arguments, status and
// progress on a terminal, message boxes as printed lines.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/KorvelJob.h"

enum class CountAnswer { Ask, Yes, No };

// How the job talks to the one who started it, from the options.
struct CliChoices {
  CountAnswer answer = CountAnswer::Ask;
  // The completion message is left out: standard output is for the job
  // folder's path, which main prints once the job has completed.
  bool printFolder = false;
  bool japanese = false;  // the language of the tool's own notes
};

class CliJob : public JobHost {
 public:
  CliJob(std::vector<std::u16string> recordFiles, std::u16string saveFolder, CliChoices choices);
  ~CliJob() override;

  // The job this tool holds, to be given its language and options.
  CKorvelJob& Job() { return m_Job; }
  // Runs the job to its end, on the calling thread.
  JobResult Run();

  std::vector<std::u16string> GetRecordFiles() override { return m_RecordFiles; }
  std::u16string GetSaveFolderText() override { return m_SaveFolder; }
  void SetStatus(int id) override;
  int GetProgressPos() override { return m_nProgress; }
  void SetProgressPos(int pos) override;
  MessageAnswer Show(const JobMessage& message) override;
  void PostConvertDone(JobResult result) override;
  // Clears the status line, so that a line can follow on a terminal.
  void EndStatusLine();

 private:
  void DrawStatusLine();
  MessageAnswer AskCountQuestion();
  // The error line: the program's name, the path the message is about
  // when there is one, the catalogue text, and the system's text of the
  // error behind it when there is one.
  std::string ErrorLine(const JobMessage& message) const;
  void Note(const char* english, const char* japanese) const;

  std::vector<std::u16string> m_RecordFiles;
  std::u16string m_SaveFolder;
  CliChoices m_Choices;
  bool m_bTerminal;
  bool m_bEscapes;
  std::string m_Status;
  std::chrono::steady_clock::time_point m_StepStart = std::chrono::steady_clock::now();
  int m_nProgress = 0;
  bool m_bStatusShown = false;
  size_t m_nStatusWidth = 0;  // columns of the status line drawn last, without escapes
  // The refusal whose hint follows once the job has let go of the record
  // file (Windows opens it for the job alone): its message and full path.
  int m_nRefusal = 0;
  std::u16string m_RefusedFile;
  CKorvelJob m_Job;
};
