/*
 * Writes a job's spreadsheets and pages while its records pass through once. DescribeJob comes
 * first, then BeginMonth, AddRecord for each record and EndMonth for every month, newest first,
 * then FinishPeople and at last WriteIndex. Rows of the month's two files gather in two buffers
 * that FlushRows empties, while the day summary, the people pages and the attendance book collect
 * records for later. On failure the helpers named Failed... store the error code of the part at
 * fault and return false.
 */
#include "views/JobViews.h"

#include <utility>

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/Utf.h"
#include "views/MonthCsv.h"
#include "views/ViewNames.h"

namespace views {
namespace {

// Rows are gathered and written in blocks of about this size.
constexpr size_t kRowBlock = size_t{64} * 1024;

}  // namespace

JobViews::JobViews(ViewOptions options, ViewTexts texts)
    : m_Options(options), m_Texts(std::move(texts)) {}

bool JobViews::Failed(const platform::BinaryWriter& file) {
  m_nError = file.Error();
  return false;
}

bool JobViews::BeginMonth(const std::u16string& monthFolder, platform::MonthKey month,
                          long long count) {
  m_MonthFolder = monthFolder;
  m_Month = month;
  // The last month's rows and spill must go before this month's first record, since the summary
  // serves every month in turn.
  m_Days.Clear();
  m_Days.SpillTo(m_Job.folder, kDaySpillName);
  m_Months.push_back({month, count});
  m_MonthName = month.NameText();
  // Made once, in the first month, and kept for the whole job. It needs the job folder for its
  // spill, so without one the month pages are written but no people pages.
  if (m_Options.pages && m_People == nullptr && !m_Job.folder.empty()) {
    m_People = std::make_unique<PeoplePages>(m_Texts, m_Options.sources);
    if (m_Options.attendance) m_People->LinkAttendance();
    if (!m_People->Create(m_Job.folder)) return FailedPeople();
  }
  // Comes after the people pages are set up, because StartAttendance looks at m_People to decide
  // who keeps the passages.
  if (m_Options.attendance && !StartAttendance(monthFolder, month)) return false;
  if (m_Options.spreadsheets &&
      (!m_Csv.CreateWhole(platform::JoinPath(monthFolder, month.Name() + kMonthCsvExtension)) ||
       !m_Csv.Write(MonthCsvHead(m_Texts, m_Options.sources)))) {
    return Failed(m_Csv);
  }
  if (m_Options.pages &&
      (!m_Page.CreateWhole(platform::JoinPath(monthFolder, month.Name() + kMonthPageExtension)) ||
       !m_Page.Write(MonthPageHead(m_Texts, month, count, m_Options.sources, Neighbours(month))))) {
    // The head already holds the count and the links to both neighbours, so these must be known
    // before the first row.
    return Failed(m_Page);
  }
  return true;
}

bool JobViews::AddRecord(const ViewRecord& record) {
  if (m_Options.spreadsheets) {
    AppendMonthCsvRow(m_CsvRows, record);
    if (!m_Days.Add(record)) return FailedDays();
  }
  if (m_Options.pages) {
    const PersonSummary* person = nullptr;
    // A null person means that Add failed; when there are no people pages, person stays null and
    // the row gets no file to link to.
    if (m_People != nullptr && (person = m_People->Add(record, m_MonthName)) == nullptr) {
      return FailedPeople();
    }
    AppendMonthPageRow(m_PageRows, record, person != nullptr ? &person->file : nullptr);
  }
  // Without people pages the book keeps the passages itself.
  if (m_Attendance != nullptr && m_People == nullptr && !m_Attendance->AddRecord(record)) {
    return FailedAttendance();
  }
  if (m_CsvRows.size() + m_PageRows.size() >= kRowBlock) return FlushRows();
  return true;
}

bool JobViews::FlushRows() {
  // A kind of file that is switched off counts as written and its writer is never touched. Both
  // writes are tried before either error is looked at.
  const bool csv = !m_Options.spreadsheets || m_Csv.Write(m_CsvRows);
  const bool page = !m_Options.pages || m_Page.Write(m_PageRows);
  m_CsvRows.clear();
  m_PageRows.clear();
  if (!csv) return Failed(m_Csv);
  if (!page) return Failed(m_Page);
  return true;
}

bool JobViews::EndMonth() {
  if (!FlushRows()) return false;
  if (m_Options.spreadsheets) {
    if (!m_Csv.Commit()) return Failed(m_Csv);
    platform::BinaryWriter days;
    if (!days.CreateWhole(platform::JoinPath(m_MonthFolder, m_Month.Name() + kDayCsvSuffix))) {
      return Failed(days);
    }
    // Write can fail on reading the spill or on writing the file; only a spill failure leaves an
    // error code in the summary, which tells the two apart.
    if (!m_Days.Write(days, m_Texts)) return m_Days.Error() != 0 ? FailedDays() : Failed(days);
    if (!days.Commit()) return Failed(days);
    m_Days.Clear();
  }
  if (m_Options.pages && (!m_Page.Write(MonthPageTail()) || !m_Page.Commit())) {
    return Failed(m_Page);
  }
  return true;
}

bool JobViews::FinishPeople(const std::u16string& jobFolder, Workbook* jobBook) {
  // The people spill hands each passage on to the attendance book as the
  // pages are made.
  PeoplePages::PassageSink passages;
  if (m_Attendance != nullptr) {
    passages = [this](const SpillRow& row) { return m_Attendance->AddPassage(row); };
  }
  // Must run before the book's own Write, which needs the passages handed over here. A failure
  // inside the sink also ends this call, so the book's error is asked first.
  if (m_People != nullptr && !m_People->Write(jobFolder, m_Job.months, passages)) {
    return m_Attendance != nullptr && m_Attendance->Error() != 0 ? FailedAttendance()
                                                                 : FailedPeople();
  }
  if (m_Attendance != nullptr && !m_Attendance->Write(jobBook)) return FailedAttendance();
  return true;
}

bool JobViews::WriteIndex(const std::u16string& jobFolder) {
  if (!m_Options.pages) return true;
  IndexContent content;
  content.months = m_Months;
  content.spreadsheets = m_Options.spreadsheets;
  content.workbooks = m_Options.workbooks;
  content.attendance = m_Options.attendance;
  content.job = &m_Job;
  // The list may be named without having been put in the folder, and a link to it would then lead
  // nowhere.
  content.userList = !m_Job.userListName.empty() &&
                     platform::Exists(platform::JoinPath(jobFolder, m_Job.userListName));
  platform::BinaryWriter index;
  if (!index.CreateWhole(platform::JoinPath(jobFolder, kIndexPageName))) return Failed(index);
  std::string out = IndexPageHead(m_Texts, content);
  bool people = false;
  bool written = true;
  // The people come from their spill, a block of the page at a time.
  if (m_People != nullptr && !m_People->ForEachIndexed([&](const PersonSummary& person) {
        AppendIndexPerson(out, m_Texts, person, !people);
        people = true;
        if (out.size() >= kRowBlock) {
          written = index.Write(out);
          out.clear();
        }
        // False stops the walk after a failed write; afterwards the same flag shows whether the
        // index or the people spill was at fault.
        return written;
      })) {
    return written ? FailedPeople() : Failed(index);
  }
  AppendIndexTail(out, people);
  // The spills go before the index takes its name: it is the job's last file.
  m_People.reset();
  if (!index.Write(out) || !index.Commit()) return Failed(index);
  return true;
}

bool JobViews::StartAttendance(const std::u16string& monthFolder, platform::MonthKey month) {
  if (m_Attendance == nullptr) {
    m_Attendance =
        std::make_unique<AttendanceBook>(m_Texts, m_Options.periodGapHours, m_Options.pages);
    // The second argument is true when no people pages exist, so that the book stores the passages
    // AddRecord gives it.
    if (!m_Attendance->Create(m_Job.folder, m_People == nullptr)) return FailedAttendance();
  }
  m_Attendance->AddMonth(month, monthFolder);
  return true;
}

bool JobViews::FailedAttendance() {
  m_nError = m_Attendance->Error();
  return false;
}

bool JobViews::FailedDays() {
  m_nError = m_Days.Error();
  return false;
}

bool JobViews::FailedPeople() {
  m_nError = m_People->Error();
  return false;
}

MonthNav JobViews::Neighbours(platform::MonthKey month) const {
  MonthNav nav;
  const std::vector<JobMonth>& months = m_Job.months;
  for (size_t i = 0; i < months.size(); ++i) {
    // In the list 201306, 201305, 201304 the month 201305 gets 201306 as next and 201304 as
    // previous; the ends of the list lack one of them. A month not listed gets an empty result.
    // The days point into m_Job, which must not change while they are used.
    if (months[i].month != month) continue;
    // Newest first: the one after in time comes before in the list.
    if (i > 0) nav.next = months[i - 1].month;
    if (i + 1 < months.size()) nav.previous = months[i + 1].month;
    nav.days = &months[i];
    nav.attendance = m_Options.attendance;
  }
  return nav;
}

}  // namespace views
