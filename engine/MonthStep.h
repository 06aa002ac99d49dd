// The month step and what it keeps while it walks the index: the record
// files, the month's work file, the optional outputs, the photo writers,
// and the records read but not yet committed.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/KorvelJob.h"
#include "engine/LineWatch.h"
#include "engine/MonthsAhead.h"
#include "engine/PhotoNamer.h"
#include "engine/PhotoWriters.h"
#include "engine/RecordFileFormat.h"
#include "engine/RecordSink.h"
#include "platform/FileWriter.h"
#include "platform/TextReader.h"

// A record between its reading and its commit. It is committed in report
// order, as the serial path writes it: its line to tmp.txt once every photo
// before it has its name, then its photo's outcome, then the sink.
struct PendingRecord {
  std::string line;  // its line of the report
  bool lineWritten = false;
  platform::RecordTime time{};
  std::string id;
  std::string name;
  int source = 0;
  bool hasPhoto = false;
  bool photoSubmitted = false;
  bool photoReady = false;  // written ahead, under its name, before the record was read
  uint64_t ticket = 0;
  std::u16string photoName;  // in the month's Photo folder
  std::u16string photoPath;  // full path
};

// The month step: walks the sorted index month by month, each month's
// folder, work file and report, every record's line and photo, and the
// optional outputs.
class CKorvelJob::MonthStep {
 public:
  MonthStep(CKorvelJob& job, int writers) : m_Job(job), m_Photos(writers) {}

  // In the job folder just made: every month of the index. Whatever was
  // written stays when it fails or stops, the month's work file with it.
  StepResult Write(const std::vector<std::u16string>& recordPaths);

 private:
  StepResult WriteMonths();
  // The month step begins month number number (named month): what was
  // prepared of it, whose folder MakeMonthReport moves into place.
  void ReachMonth(size_t number, const std::u16string& month);
  // After a failure or a Break: what was prepared ahead of the records read
  // so far goes, so the job folder holds what the serial path leaves.
  void GiveUpMonthsAhead();
  // The step's pieces; true on success, false after a message.
  bool OpenMonth(int first);
  bool CloseMonth();
  bool WriteMonthRecord(const RecordIndex& entry);
  bool SubmitPhoto(platform::TextReader& recordFile, int source, const std::u16string& photoFolder);
  // Commits the records read so far in report order, with wait all of
  // them; false after a message.
  bool CommitRecords(bool wait);
  void DropPhotosFrom(size_t first);
  bool OutputsFailed(const RecordSink& sink);

  CKorvelJob& m_Job;
  // The job's record files, in the order given.
  std::vector<std::unique_ptr<platform::TextReader>> m_RecordFiles;
  platform::TextWriter m_Work;         // the month's tmp.txt
  std::unique_ptr<RecordSink> m_Sink;  // the optional outputs, or null
  // The record's id and name, taken as its time line streams past.
  KeyCapture m_IdValue{kIdKey, 0};
  KeyCapture m_NameValue{kNameKey, 0};
  PhotoNamer m_PhotoNames;
  std::deque<PendingRecord> m_Pending;
  // Months prepared side by side ahead of this one, or null.
  std::unique_ptr<MonthsAhead> m_Ahead;
  // What was prepared of the month being written, in its folder; the
  // month's records read so far, and the lines written of those with a
  // photo (the serial path makes the Photo folder at the first).
  MonthsAhead::Prepared m_Prepared;
  std::u16string m_MonthFolder;
  size_t m_MonthRead = 0;
  size_t m_MonthPhotoLines = 0;
  // Declared last, so it goes first: the writers stop, giving up what
  // they have not named, while the folders and records they wrote for stay.
  PhotoWriters m_Photos;
};
