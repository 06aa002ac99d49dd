// The recording double of the user interface, for the engine tests, the
// fault tests and the fuzz targets alike. It records every status text,
// progress position, message box and the job's end as a line of text
// ("status 30", "progress 0", "box 13 error", "box question", "box 37 info",
// "done -1"), answers the count question as told, can clear m_bRunning when
// a given event appears (which is how a stop at every point of a job is
// tested) and calls a hook after each event (which is how a fault is set at
// a chosen point). It uses no test framework, so the fuzz targets link it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/KorvelJob.h"

namespace testing_support {

class ScriptedJob : public CKorvelJob {
 public:
  explicit ScriptedJob(int language = LANG_ENGLISH);

  // Runs one job as the dialog's OK would, with the two fields as given,
  // after forgetting the events of the last one.
  int Run(const std::u16string& recordFile, const std::u16string& saveFolder);
  // Forgets the events and the progress position.
  void Reset();

  std::u16string GetRecordFileText() override { return recordFile; }
  std::u16string GetSaveFolderText() override { return saveFolder; }
  void SetStatusText(const std::u16string& text) override;
  int GetProgressPos() override { return progress; }
  void SetProgressPos(int pos) override;
  MessageAnswer ShowMessageBox(const std::u16string& text, MessageKind kind) override;
  void PostConvertDone(int result) override;

  // Events whose text starts with prefix; e.g. Only("box").
  std::vector<std::string> Only(const std::string& prefix) const;
  std::vector<std::string> Boxes() const { return Only("box"); }
  // The catalogue ids of the boxes of one kind, in order ("box 13 error"
  // gives 13); the count question has no id and gives 0.
  std::vector<int> BoxIds(MessageKind kind) const;

  std::u16string recordFile;
  std::u16string saveFolder;
  MessageAnswer answer = MessageAnswer::Yes;  // to the count question
  std::u16string lastQuestion;                // text of the last count question
  std::vector<std::string> events;
  int progress = 0;
  // Clears m_bRunning right after the first event that equals this text.
  std::string stopAt;
  // Or after an event for which this returns true.
  std::function<bool(const std::string&)> stopWhen;
  // Called with every event once it is recorded (and m_bRunning cleared,
  // when it stops the job).
  std::function<void(const std::string& event)> onEvent;

 protected:
  void WaitBeforeCompletion() override {}

 private:
  void Record(std::string event);
  // The catalogue id of a text of the job's language, or 0 for none.
  int IdOf(const std::u16string& text) const;
};

}  // namespace testing_support
