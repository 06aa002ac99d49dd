// The workbooks of an access record job, fed record by record like the
// other views: 20YYMM.xlsx in each month folder, with a sheet of the month's
// records and one of its day summary, and all.xlsx in the job folder with
// every record of the job. A further record sheet follows each
// WorkbookSheet::kMaxRows rows, and so does a further day sheet. Records come newest first within
// each month; so do the rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/LibraryFolder.h"
#include "platform/RecordTime.h"
#include "views/DaySummary.h"
#include "views/RecordColumns.h"
#include "views/ViewRecord.h"
#include "views/Workbook.h"
#include "views/WorkbookSheet.h"

namespace views {

class RecordWorkbooks {
 public:
  // sources: each record row ends with its record file.
  RecordWorkbooks(bool sources, ViewTexts texts, std::u16string jobFolder);
  // monthFolder: the month's full path.
  bool BeginMonth(const std::u16string& monthFolder, platform::MonthKey month);
  bool AddRecord(const ViewRecord& record);
  bool EndMonth();
  // all.xlsx, for further sheets after the last month; null when it could
  // not be made.
  Workbook* JobBook();
  // all.xlsx, after the last month.
  bool Finish();
  // The system's error code of the file that failed; 0 when none came from
  // the system.
  int Error() const { return m_nError; }

 private:
  // all.xlsx and its first sheet, once.
  bool StartJobBook();
  bool StartRecordSheet(Workbook& book, WorkbookSheet& sheet, int number);
  // One row; sheets counts the book's record sheets.
  bool WriteRecord(Workbook& book, WorkbookSheet& sheet, int& sheets, const RecordRow& row);
  bool StartDaySheet(WorkbookSheet& sheet, int number);
  bool WriteDays();
  // Keeps book's error for Error(), gives it up; false, for the caller.
  bool Failed(Workbook& book);

  bool m_bSources;
  ViewTexts m_Texts;
  std::u16string m_JobFolder;
  platform::LibraryFolder m_Temporaries;  // the job folder, for the library's temporary files
  std::vector<std::string> m_RecordHeads;

  Workbook m_MonthBook;
  WorkbookSheet m_MonthRecords;
  int m_nMonthSheets = 0;
  DaySummary m_Days;
  std::optional<platform::RecordTime> m_MonthNewest;  // the month's first record, its newest

  Workbook m_JobBook;
  WorkbookSheet m_JobRecords;
  int m_nJobSheets = 0;
  std::string m_MonthLinkStart;  // "20YYMM/", before a photo's path in all.xlsx
  std::string m_JobPhoto;
  std::optional<platform::RecordTime> m_JobNewest;
  int m_nError = 0;
};

}  // namespace views
