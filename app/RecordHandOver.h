// Record files handed from a later start of the program to the copy that
// runs: the running copy listens, a later copy sends its files, reads the
// answer and ends. Only the same user reaches the listener, and never over
// a network.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "ui/HandOverAnswer.h"

// Gets each start's paths and answers at once (Taken or RefusedDuringJob).
using RecordFilesReceiver = std::function<HandOverAnswer(const std::vector<wxString>& paths)>;

class CRecordHandOverListener {
 public:
  // receive gets each start's paths; it may be called on a thread of the
  // listener's own, so it only posts them on, and its answer goes back to
  // the start that sent them.
  explicit CRecordHandOverListener(RecordFilesReceiver receive);
  ~CRecordHandOverListener();
  CRecordHandOverListener(const CRecordHandOverListener&) = delete;
  CRecordHandOverListener& operator=(const CRecordHandOverListener&) = delete;

 private:
  struct Channel;
  std::unique_ptr<Channel> m_pChannel;
};

// Gives paths (absolute) to the running copy, waiting a little for its
// listener to be up, and returns its answer; NotReached when none was had.
HandOverAnswer HandOverRecordFiles(const std::vector<wxString>& paths);
