// 20YYMM.html, the month's photo page, and index.html, the job's list of
// months. Self-contained and without script: the style sheet is inline and
// every link stays inside the job folder. Photos are shown small and load
// lazily, each a link to the full-size file.
#pragma once

#include <string>
#include <vector>

#include "views/ViewRecord.h"

namespace views {

// Everything before the first row: head, heading with the month (20YYMM)
// and its number of records, and the table's head.
std::string MonthPageHead(const ViewTexts& texts, const std::u16string& month, long long count,
                          bool sources);
void AppendMonthPageRow(std::string& out, const ViewRecord& record);
std::string MonthPageTail();

struct IndexMonth {
  std::u16string month;  // 20YYMM
  long long count = 0;
};

// index.html: the months, newest first, linked to their pages, and to
// their spreadsheets when those were written.
std::string IndexPage(const ViewTexts& texts, const std::vector<IndexMonth>& months,
                      bool withSpreadsheets);

}  // namespace views
