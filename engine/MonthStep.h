// What the month step keeps while it walks the index: the record files, the
// month's work file, the optional outputs, the photo writers, and the
// records read but not yet committed.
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

struct CKorvelJob::MonthPass {
  explicit MonthPass(int writers) : photos(writers) {}

  // The job's record files, in the order given.
  std::vector<std::unique_ptr<platform::TextReader>> recordFiles;
  platform::TextWriter work;         // the month's tmp.txt
  std::unique_ptr<RecordSink> sink;  // the optional outputs, or null
  // The record's id and name, taken as its time line streams past.
  KeyCapture idValue{kIdKey, 0};
  KeyCapture nameValue{kNameKey, 0};
  PhotoNamer photoNames;
  std::deque<PendingRecord> pending;
  // Months prepared side by side ahead of this one, or null.
  std::unique_ptr<MonthsAhead> ahead;
  // What was prepared of the month being written, in its folder; the
  // month's records read so far, and the lines written of those with a
  // photo (the serial path makes the Photo folder at the first).
  MonthsAhead::Prepared prepared;
  std::u16string monthFolder;
  size_t monthRead = 0;
  size_t monthPhotoLines = 0;
  // Declared last, so it goes first: the writers stop, giving up what
  // they have not named, while the folders and records they wrote for stay.
  PhotoWriters photos;
};
