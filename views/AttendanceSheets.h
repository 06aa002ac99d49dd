// The attendance book in all.xlsx: an Attendance sheet with the rows of
// every month's 20YYMM-attendance.csv and a Totals sheet with those of
// 20YYMM-totals.csv, each after a month column, times as time cells, stays
// as durations, hours as numbers, and under Totals a row of the sums of
// each month.
#pragma once

#include <string>

#include "views/AttendanceSpill.h"
#include "views/ViewRecord.h"
#include "views/WorkbookSheet.h"

namespace views {

class Workbook;

class AttendanceSheets {
 public:
  explicit AttendanceSheets(const ViewTexts& texts) : m_Texts(texts) {}
  bool Start(Workbook& book);
  // month: 20YYMM.
  bool AddPeriod(const std::string& month, const AttendanceRow& row);
  bool AddTotals(const std::string& month, const AttendanceRow& row);
  // The month's row of sums under Totals.
  bool EndMonth(const std::string& month);
  bool Finish();

 private:
  const ViewTexts& m_Texts;
  WorkbookSheet m_Periods;
  WorkbookSheet m_Totals;
  PersonTotals m_MonthSums;
  bool m_bMonthHasTotals = false;
};

}  // namespace views
