// What the month step hands on beside the reports: each month and each of
// its records, in report order, with what the optional outputs need to know
// of the job. The reports never depend on a sink; a sink never reads the
// record file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RecordTime.h"

// A record file of the job, in the order the job was given them.
struct SinkSource {
  std::u16string path;  // full path
  uint64_t size = 0;    // bytes
};

struct SinkJob {
  std::u16string jobFolder;  // full path
  std::vector<SinkSource> recordFiles;
  int64_t startTime = 0;  // when the job started, seconds since 1970 (UTC)
};

struct SinkRecord {
  platform::RecordTime time{};
  std::string_view id;  // the record's bytes, unpadded
  std::string_view name;
  std::u16string_view photoName;  // its file in the month's Photo folder; empty without one
  int source = 0;                 // index into SinkJob::recordFiles
};

class RecordSink {
 public:
  virtual ~RecordSink() = default;
  // Each returns false when an output could not be written; the month step
  // then reports it as it would a report and fails.
  // monthFolder: full path; count: the month's records.
  virtual bool BeginMonth(const std::u16string& monthFolder, platform::MonthKey month,
                          long long count) = 0;
  virtual bool AddRecord(const SinkRecord& record) = 0;
  virtual bool EndMonth() = 0;
  // After the last month.
  virtual bool EndJob() = 0;
  // The system's error code of the write that failed, or 0.
  virtual int Error() const { return 0; }
  // The page a person opens first once the job has completed (full path),
  // or empty when the sink wrote none.
  virtual std::u16string FrontPage() const { return {}; }
};
