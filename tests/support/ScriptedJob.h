// The scripted double of the user interface: it records every status text,
// progress position and message box as a line of text ("status 30",
// "progress 0", "box 13 error", "box question", "done -1"), answers the
// count question as told, and can clear m_bRunning when a given event
// appears, which is how a stop at every point of a job is tested.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/KorvelJob.h"

namespace testing_support {

class ScriptedJob : public CKorvelJob {
 public:
  explicit ScriptedJob(int language = LANG_ENGLISH);
  ~ScriptedJob() override;

  // Runs one job as the dialog's OK would, with the two fields as given.
  int Run(const std::u16string& recordFile, const std::u16string& saveFolder);

  std::u16string GetRecordFileText() override { return recordFile; }
  std::u16string GetSaveFolderText() override { return saveFolder; }
  void SetStatusText(const std::u16string& text) override;
  int GetProgressPos() override { return progress; }
  void SetProgressPos(int pos) override;
  int ShowMessageBox(const std::u16string& text, unsigned type) override;
  void PostConvertDone(int result) override;

  // Events whose text starts with one of these prefixes; e.g. Only("box").
  std::vector<std::string> Only(const std::string& prefix) const;
  // The message boxes' catalogue ids, in order ("box 13 error" gives 13).
  std::vector<std::string> Boxes() const { return Only("box"); }

  std::u16string recordFile;
  std::u16string saveFolder;
  int answer = IDYES;                // to the count question
  std::u16string lastQuestion;       // text of the last count question
  std::vector<std::string> events;
  int progress = 0;
  // Clears m_bRunning right after the first event that equals this text.
  std::string stopAt;
  // Or after an event for which this returns true.
  std::function<bool(const std::string&)> stopWhen;

 protected:
  void WaitBeforeCompletion() override {}

 private:
  void Record(std::string event);
  int IdOf(const std::u16string& text) const;
};

}  // namespace testing_support
