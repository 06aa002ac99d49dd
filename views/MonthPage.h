// 20YYMM.html, the month's photo page. Self-contained and without script:
// the style sheet is inline and every link stays inside the job folder.
// Photos are shown small and load lazily, each a link to the full-size
// file. The page opens with links to the index and the neighbouring months
// and a chart of its records per day.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/RecordTime.h"

#include "views/JobInfo.h"
#include "views/ViewRecord.h"

namespace views {

struct MonthNav {
  std::optional<platform::MonthKey> previous;  // the month before, if the job has one
  std::optional<platform::MonthKey> next;      // the month after
  const JobMonth* days = nullptr;              // its records per day; no chart without
  bool attendance = false;                     // the month has an attendance book to link
};

// Everything before the first row: head, links, heading with the month
// and its number of records, the chart and the table's head.
std::string MonthPageHead(const ViewTexts& texts, platform::MonthKey month, long long count,
                          bool sources, const MonthNav& nav);
// personFile: the person's page in the people folder, or null when there
// are no people pages.
void AppendMonthPageRow(std::string& out, const ViewRecord& record, const std::string* personFile);
std::string MonthPageTail();

}  // namespace views
