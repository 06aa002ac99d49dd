/*
 * Gathers what the views are told of a job: its folder and file names, its start time, its
 * labelled record files and the number of records on each day of each month.
 */
#include "engine/ViewsJobInfo.h"

#include "engine/KorvelJob.h"
#include "engine/OutputNames.h"
#include "views/IsoTime.h"

views::JobInfo DescribeViewsJob(const CKorvelJob& job, const SinkJob& data,
                                const std::vector<std::string>& labels) {
  views::JobInfo info;
  info.folder = data.jobFolder;
  info.userListName = kUserListName;
  info.reportExtension = kReportExtension;
  info.converted = views::IsoLocalTime(data.startTime);
  // Stops at the shorter list, so no file goes in without a label.
  for (size_t i = 0; i < data.recordFiles.size() && i < labels.size(); ++i) {
    info.recordFiles.push_back({labels[i], data.recordFiles[i].size});
  }
  // The index is sorted newest first, so each month's entries are together.
  for (const RecordIndex& entry : job.Index()) {
    if (info.months.empty() || info.months.back().month != entry.time.Month()) {
      info.months.push_back({entry.time.Month(), {}});
    }
    const int day = entry.time.Day();
    // Day 31 counts in slot 30; a day out of range is not counted, though its month is listed.
    if (day >= 1 && day <= 31) ++info.months.back().perDay[static_cast<size_t>(day - 1)];
  }
  return info;
}
