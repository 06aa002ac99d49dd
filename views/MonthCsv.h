// 20YYMM.csv: one row per record, in the order the month step gives them
// (newest first): date, time, id, name, photo path, and in a job of several
// record files the record's file.
#pragma once

#include <string>

#include "views/ViewRecord.h"

namespace views {

// The byte-order mark and the header row; the columns are RecordColumns.h's.
std::string MonthCsvHead(const ViewTexts& texts, bool sources);
void AppendMonthCsvRow(std::string& out, const ViewRecord& record);

}  // namespace views
