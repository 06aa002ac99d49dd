#include "views/MonthViews.h"

#include <utility>

#include "engine/OutputNames.h"
#include "platform/Paths.h"
#include "views/MonthCsv.h"

namespace views {
namespace {

// Rows are gathered and written in blocks of about this size.
constexpr size_t kRowBlock = size_t{64} * 1024;

}  // namespace

MonthViews::MonthViews(ViewOptions options, ViewTexts texts)
    : m_Options(options), m_Texts(std::move(texts)) {}

bool MonthViews::Create(platform::BinaryWriter& file, const std::u16string& path) {
  return file.CreateWhole(path);
}

bool MonthViews::Write(platform::BinaryWriter& file, const std::string& text) {
  return file.Write(text.data(), text.size());
}

bool MonthViews::Close(platform::BinaryWriter& file) { return file.Commit(); }

bool MonthViews::BeginMonth(const std::u16string& monthFolder, const std::u16string& month,
                            long long count) {
  m_MonthFolder = monthFolder;
  m_Month = month;
  m_Days.Clear();
  m_Months.push_back({month, count});
  if (m_Options.spreadsheets) {
    if (!Create(m_Csv, platform::JoinPath(monthFolder, month + kMonthCsvExtension)) ||
        !Write(m_Csv, MonthCsvHead(m_Texts))) {
      return false;
    }
  }
  if (m_Options.pages) {
    if (!Create(m_Page, platform::JoinPath(monthFolder, month + kMonthPageExtension)) ||
        !Write(m_Page, MonthPageHead(m_Texts, month, count))) {
      return false;
    }
  }
  return true;
}

bool MonthViews::AddRecord(const ViewRecord& record) {
  if (m_Options.spreadsheets) {
    AppendMonthCsvRow(m_CsvRows, record);
    m_Days.Add(record);
  }
  if (m_Options.pages) AppendMonthPageRow(m_PageRows, record);
  if (m_CsvRows.size() + m_PageRows.size() >= kRowBlock) return FlushRows();
  return true;
}

bool MonthViews::FlushRows() {
  bool ok = true;
  if (m_Options.spreadsheets) ok = Write(m_Csv, m_CsvRows) && ok;
  if (m_Options.pages) ok = Write(m_Page, m_PageRows) && ok;
  m_CsvRows.clear();
  m_PageRows.clear();
  return ok;
}

bool MonthViews::EndMonth() {
  if (!FlushRows()) return false;
  if (m_Options.spreadsheets) {
    if (!Close(m_Csv)) return false;
    platform::BinaryWriter days;
    if (!Create(days, platform::JoinPath(m_MonthFolder, m_Month + kDayCsvSuffix)) ||
        !Write(days, m_Days.Text(m_Texts)) || !Close(days)) {
      return false;
    }
    m_Days.Clear();
  }
  if (m_Options.pages) {
    if (!Write(m_Page, MonthPageTail()) || !Close(m_Page)) return false;
  }
  return true;
}

bool MonthViews::Finish(const std::u16string& jobFolder) {
  if (!m_Options.pages) return true;
  platform::BinaryWriter index;
  return Create(index, platform::JoinPath(jobFolder, kIndexPageName)) &&
         Write(index, IndexPage(m_Texts, m_Months, m_Options.spreadsheets)) && Close(index);
}

}  // namespace views
