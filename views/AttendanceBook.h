// The attendance book of a job: each person's working periods, written at
// the job's end, when every month is done (a night shift of the 31st needs
// the next month's passages): per month 20YYMM-attendance.csv,
// 20YYMM-totals.csv and 20YYMM-attendance.html, and the Attendance and
// Totals sheets of all.xlsx. The passages come from the people spill (or
// a spill of its own without people pages), sorted by person and time; the
// periods go through a second spill to be sorted for the files. Nothing is
// read from the record file again and memory stays bounded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/RecordTime.h"
#include "views/AttendancePeriods.h"
#include "views/AttendanceSpill.h"
#include "views/PeopleSpill.h"
#include "views/ViewRecord.h"

namespace views {

class Workbook;
class AttendanceSheets;

class AttendanceBook {
 public:
  // links: the pages link to the index and the people pages.
  AttendanceBook(const ViewTexts& texts, int gapHours, bool links);
  ~AttendanceBook();
  // ownPassages: the passages go to a spill of the book's own, since there
  // is no people spill to take them from.
  bool Create(const std::u16string& jobFolder, bool ownPassages);
  // monthFolder: the month's full path.
  void AddMonth(platform::MonthKey month, const std::u16string& monthFolder);
  // With a spill of its own: every record, newest first.
  bool AddRecord(const ViewRecord& record);
  // A passage as the people spill gives it: by person, newest first.
  bool AddPassage(const SpillRow& row);
  // The passages are all in: writes every file; jobBook, when there is
  // one, gets the sheets. The spills are removed whatever happens.
  bool Write(Workbook* jobBook);
  int Error() const;

 private:
  bool OnPeriod(const Period& period);
  bool FlushTotals();
  // Notes for the months of the person just done with passages but no
  // period begun in them.
  bool FlushNotes();
  bool WriteAll(Workbook* jobBook);
  bool WriteMonth(platform::MonthKey month, const std::u16string& folder, bool& more,
                  AttendanceRow& row, AttendanceSheets* sheets);

  const ViewTexts& m_Texts;
  int m_nGapHours;
  bool m_bLinks;
  std::unique_ptr<PeopleSpill> m_Passages;  // without people pages
  PeriodBuilder m_Builder;
  AttendanceSpill m_Periods;
  std::vector<std::pair<platform::MonthKey, std::u16string>> m_Months;  // and their folders

  // The person and month whose totals are being summed.
  std::string m_TotalsId;
  std::string m_TotalsMonth;  // YYMM
  std::string m_TotalsName;
  std::string m_TotalsFirst;
  std::string m_TotalsDate;  // YYMMDD of the latest period summed
  PersonTotals m_Totals;
  bool m_bSumming = false;

  // The person whose passages are coming: the months of their passages
  // (YYMM, with the newest name in each) and of their periods' starts.
  std::string m_PassageId;
  std::vector<std::pair<std::string, std::string>> m_PassageMonths;
  std::vector<std::string> m_PeriodMonths;
  int m_nError = 0;
};

}  // namespace views
