// What the pages tell of the job as a whole, known before the first month
// is written: every month with its records per day (so a month page can
// open with its chart and link to both neighbours while its rows are still
// to come), the record files and when the conversion started.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/RecordTime.h"

namespace views {

struct JobMonth {
  platform::MonthKey month;
  std::array<long long, 31> perDay{};  // records on day 1 to 31
};

struct JobRecordFile {
  std::string name;  // its label, UTF-8
  uint64_t size = 0;
};

struct JobInfo {
  std::u16string folder;         // the job folder, full path; the people pages need it
  std::vector<JobMonth> months;  // newest first, as they are written
  std::vector<JobRecordFile> recordFiles;
  std::string converted;  // ISO 8601 with the offset from UTC
  // The user list's file name in the job folder, linked when it is there.
  std::u16string userListName;
  std::u16string reportExtension;  // of the month's text report, 20YYMM.txt
};

}  // namespace views
