// What a front end gives a job: the seven operations by which the job
// reaches the user interface. The dialog, korvel-convert and the tests'
// scripted host each implement them and hold a CKorvelJob.
#pragma once

#include <string>
#include <vector>

#include "engine/JobTypes.h"

class JobHost {
 public:
  virtual ~JobHost() = default;

  // The record files as the record field gives them, each a path.
  virtual std::vector<std::u16string> GetRecordFiles() = 0;
  virtual std::u16string GetSaveFolderText() = 0;
  // The status line shows catalogue message id.
  virtual void SetStatus(int id) = 0;
  virtual int GetProgressPos() = 0;
  virtual void SetProgressPos(int pos) = 0;
  // Shows the message and returns the answer once it is closed: Ok, or Yes
  // or No for the count question.
  virtual MessageAnswer Show(const JobMessage& message) = 0;
  // The job's end, its last call.
  virtual void PostConvertDone(JobResult result) = 0;
  // The pause before the completion message, so the full bar can be seen;
  // front ends without a window have nothing to wait for.
  virtual void WaitBeforeCompletion() {}
};
