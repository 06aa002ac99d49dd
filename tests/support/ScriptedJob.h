// The scripted host of a job, for the engine tests, the fault tests and the
// fuzz targets alike. It holds one job, runs it as the dialog's OK would
// and records every status, progress position, message box and the job's
// end as a line of text ("status 30", "progress 0", "box 13 error",
// "box question", "box 37 info", "done -1"), straight from the ids the job
// gives. It answers the count question as told, can stop the job when a
// given event appears (which is how a stop at every point of a job is
// tested) and calls a hook after each event (which is how a fault is set at
// a chosen point). It uses no test framework, so the fuzz targets link it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/KorvelJob.h"
#include "support/ResultPrinters.h"

namespace testing_support {

class ScriptedJob : public JobHost {
 public:
  explicit ScriptedJob(int language = LANG_ENGLISH);

  // Runs one job as the dialog's OK would, with the fields as given and the
  // options below, after forgetting the events of the last one.
  JobResult Run(const std::u16string& recordFile, const std::u16string& saveFolder);
  JobResult Run(const std::vector<std::u16string>& recordFiles, const std::u16string& saveFolder);
  // Forgets the events and the progress position.
  void Reset();

  std::vector<std::u16string> GetRecordFiles() override { return recordFiles; }
  std::u16string GetSaveFolderText() override { return saveFolder; }
  void SetStatus(int id) override;
  int GetProgressPos() override { return progress; }
  void SetProgressPos(int pos) override;
  MessageAnswer Show(const JobMessage& message) override;
  void PostConvertDone(JobResult result) override;

  // The job this host holds, for what a test asks of it afterwards.
  CKorvelJob& Job() { return m_Job; }
  const CKorvelJob& Job() const { return m_Job; }
  const std::u16string& JobFolder() const { return m_Job.JobFolder(); }
  // Sets the job's current folder, against which relative fields are read.
  void SetCurrentFolder(const std::u16string& folder) { m_Job.SetCurrentFolder(folder); }

  // Events whose text starts with prefix; e.g. Only("box").
  std::vector<std::string> Only(const std::string& prefix) const;
  std::vector<std::string> Boxes() const { return Only("box"); }
  // The catalogue ids of the boxes of one kind, in order ("box 13 error"
  // gives 13); the count question has no id in the events and gives 0.
  std::vector<int> BoxIds(MessageKind kind) const;

  std::vector<std::u16string> recordFiles;
  std::u16string saveFolder;
  // Handed to the job at each Run; the writers as KORVEL_WRITERS says.
  JobOptions options;
  MessageAnswer answer = MessageAnswer::Yes;  // to the count question
  std::u16string lastQuestion;                // text of the last count question
  std::vector<JobMessage> messages;           // every box, as the job asked for it
  std::vector<std::string> events;
  int progress = 0;
  // Stops the job right after the first event that equals this text.
  std::string stopAt;
  // Or after an event for which this returns true.
  std::function<bool(const std::string&)> stopWhen;
  // Called with every event once it is recorded (and the job stopped, when
  // it stops the job).
  std::function<void(const std::string& event)> onEvent;

 private:
  void Record(std::string event);

  CKorvelJob m_Job;
};

}  // namespace testing_support
