// The optional spreadsheets and pages of an access record job, each
// month's and the job's own (the people pages, the attendance book, the
// index), fed record by record by the month step while it writes the
// reports, so the record file is read only once. Every file is created and
// closed here.
#pragma once

#include <string>
#include <vector>

#include <memory>
#include "platform/FileWriter.h"

#include "views/AttendanceBook.h"
#include "views/DaySummary.h"
#include "views/IndexPage.h"
#include "views/JobInfo.h"
#include "views/MonthPage.h"
#include "views/PeoplePages.h"
#include "views/ViewRecord.h"

namespace views {

struct ViewOptions {
  bool spreadsheets = false;  // 20YYMM.csv and 20YYMM-days.csv
  bool pages = false;         // 20YYMM.html, index.html and people/ID.html
  bool sources = false;       // each record row ends with its record file
  bool workbooks = false;     // 20YYMM.xlsx and all.xlsx (RecordWorkbooks), linked from the index
  bool attendance = false;    // the attendance book (AttendanceBook)
  int periodGapHours = kDefaultPeriodGapHours;
};

// Every operation returns false when a file could not be created or
// written; the caller reports it and ends the job.
class JobViews {
 public:
  JobViews(ViewOptions options, ViewTexts texts);
  // The job's months and files, before the first month.
  void DescribeJob(JobInfo job) { m_Job = std::move(job); }
  // monthFolder: the month's full path; count: the records to come.
  bool BeginMonth(const std::u16string& monthFolder, platform::MonthKey month, long long count);
  bool AddRecord(const ViewRecord& record);
  bool EndMonth();
  // The people pages and the attendance book in the job folder, after the
  // last month; jobBook: all.xlsx for the book's sheets, or null.
  bool FinishPeople(const std::u16string& jobFolder, Workbook* jobBook = nullptr);
  // index.html, the job's last file: named only once every other is whole.
  bool WriteIndex(const std::u16string& jobFolder);
  // The system's error code of the file that failed; 0 when none came from
  // the system.
  int Error() const { return m_nError; }

 private:
  bool FlushRows();
  // Keeps file's error for Error(); false, for the caller to return.
  bool Failed(const platform::BinaryWriter& file);
  bool FailedPeople();
  bool FailedDays();
  bool FailedAttendance();
  bool StartAttendance(const std::u16string& monthFolder, platform::MonthKey month);
  MonthNav Neighbours(platform::MonthKey month) const;

  ViewOptions m_Options;
  ViewTexts m_Texts;
  std::u16string m_MonthFolder;
  platform::MonthKey m_Month;
  platform::BinaryWriter m_Csv;
  platform::BinaryWriter m_Page;
  std::string m_CsvRows;
  std::string m_PageRows;
  DaySummary m_Days;
  std::vector<IndexMonth> m_Months;
  JobInfo m_Job;
  std::unique_ptr<PeoplePages> m_People;  // with the pages
  std::unique_ptr<AttendanceBook> m_Attendance;
  std::string m_MonthName;  // 20YYMM, UTF-8
  int m_nError = 0;
};

}  // namespace views
