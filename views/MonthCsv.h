// 20YYMM.csv: one row per record, in the order the month step gives them
// (newest first): date, time, id, name, photo path.
#pragma once

#include <string>

#include "views/ViewRecord.h"

namespace views {

// The byte-order mark and the header row.
std::string MonthCsvHead(const ViewTexts& texts);
void AppendMonthCsvRow(std::string& out, const ViewRecord& record);

}  // namespace views
