/*
 * Writes the files of one month at a time and, at the end, the job's index. BeginMonth opens the
 * files and writes their heads, AddRecord gathers rows, EndMonth writes the rest and commits, and
 * Finish lists the months begun so far. The calls must keep that order, since the writers, row
 * buffers and day counts are shared from month to month. The spreadsheet and page options each
 * switch their own outputs.
 */
#include "views/MonthViews.h"

#include <utility>

#include "platform/Paths.h"
#include "views/MonthCsv.h"
#include "views/ViewNames.h"

namespace views {
namespace {

// Rows are gathered and written in blocks of about this size.
constexpr size_t kRowBlock = size_t{64} * 1024;

}  // namespace

MonthViews::MonthViews(ViewOptions options, ViewTexts texts)
    : m_Options(options), m_Texts(std::move(texts)) {}

bool MonthViews::Failed(const platform::BinaryWriter& file) {
  // Copied at once, because some callers pass a local writer that is gone when they return.
  m_nError = file.Error();
  return false;
}

bool MonthViews::BeginMonth(const std::u16string& monthFolder, const std::u16string& month,
                            long long count) {
  m_MonthFolder = monthFolder;
  m_Month = month;
  m_Days.Clear();
  m_Months.push_back({month, count});
  if (m_Options.spreadsheets &&
      (!m_Csv.CreateWhole(platform::JoinPath(monthFolder, month + kMonthCsvExtension)) ||
       !m_Csv.Write(MonthCsvHead(m_Texts, m_Options.sources)))) {
    return Failed(m_Csv);
  }
  if (m_Options.pages &&
      (!m_Page.CreateWhole(platform::JoinPath(monthFolder, month + kMonthPageExtension)) ||
       !m_Page.Write(MonthPageHead(m_Texts, month, count, m_Options.sources)))) {
    return Failed(m_Page);
  }
  return true;
}

bool MonthViews::AddRecord(const ViewRecord& record) {
  if (m_Options.spreadsheets) {
    AppendMonthCsvRow(m_CsvRows, record);
    m_Days.Add(record);
  }
  if (m_Options.pages) AppendMonthPageRow(m_PageRows, record);
  // Both buffers count together, so 40 KiB of page rows and 24 KiB of CSV rows are enough to
  // flush.
  if (m_CsvRows.size() + m_PageRows.size() >= kRowBlock) return FlushRows();
  return true;
}

bool MonthViews::FlushRows() {
  // Both files are tried before either result is looked at; if both fail, the CSV's error is the
  // one kept.
  const bool csv = !m_Options.spreadsheets || m_Csv.Write(m_CsvRows);
  const bool page = !m_Options.pages || m_Page.Write(m_PageRows);
  m_CsvRows.clear();
  m_PageRows.clear();
  if (!csv) return Failed(m_Csv);
  if (!page) return Failed(m_Page);
  return true;
}

bool MonthViews::EndMonth() {
  // Rows short of a full block are still in memory here and must reach the files before the page's
  // tail and the commits.
  if (!FlushRows()) return false;
  if (m_Options.spreadsheets) {
    if (!m_Csv.Commit()) return Failed(m_Csv);
    platform::BinaryWriter days;
    if (!days.CreateWhole(platform::JoinPath(m_MonthFolder, m_Month + kDayCsvSuffix)) ||
        !days.Write(m_Days.Text(m_Texts)) || !days.Commit()) {
      return Failed(days);
    }
    m_Days.Clear();
  }
  if (m_Options.pages && (!m_Page.Write(MonthPageTail()) || !m_Page.Commit())) {
    return Failed(m_Page);
  }
  return true;
}

bool MonthViews::Finish(const std::u16string& jobFolder) {
  if (!m_Options.pages) return true;
  platform::BinaryWriter index;
  if (!index.CreateWhole(platform::JoinPath(jobFolder, kIndexPageName)) ||
      !index.Write(IndexPage(m_Texts, m_Months, m_Options.spreadsheets)) || !index.Commit()) {
    return Failed(index);
  }
  return true;
}

}  // namespace views
