/*
 * Turns passages sorted by person, newest first, into periods, monthly totals and notes, then into
 * each month's files. AddPassage feeds the period builder, whose callback OnPeriod sums the totals
 * and spills the period; WriteAll ends the input and reads that spill back in step with the sorted
 * months. Create comes first, then AddMonth and the passages, and Write last, once.
 */
#include "views/AttendanceBook.h"

#include <algorithm>

#include "platform/FileWriter.h"
#include "platform/Paths.h"
#include "platform/Utf.h"
#include "views/AttendanceCsv.h"
#include "views/AttendancePage.h"
#include "views/AttendanceSheets.h"

namespace views {
namespace {

// Rows are gathered and written in blocks of about this size.
constexpr size_t kRowBlock = size_t{64} * 1024;

// The month's three files, written side by side as its rows come.
struct MonthFiles {
  platform::BinaryWriter csv;
  platform::BinaryWriter totals;
  platform::BinaryWriter page;
  std::string csvRows;
  std::string totalsRows;
  std::string pageRows;

  // Writes what has gathered, all of it when last.
  bool Flush(bool last) {
    // Each text has its own threshold: 60000 bytes wait for more rows, 70000 are written whole.
    auto flush = [last](platform::BinaryWriter& file, std::string& rows) {
      if (!last && rows.size() < kRowBlock) return true;
      const bool written = file.Write(rows);
      rows.clear();
      return written;
    };
    return flush(csv, csvRows) && flush(totals, totalsRows) && flush(page, pageRows);
  }
  int Error() const {
    for (const platform::BinaryWriter* file : {&csv, &totals, &page}) {
      if (file->Error() != 0) return file->Error();
    }
    return 0;
  }
};

}  // namespace

// texts is held by reference and must outlive the book. The builder's callback holds this, so the
// book must stay where it was built.
AttendanceBook::AttendanceBook(const ViewTexts& texts, int gapHours, bool links)
    : m_Texts(texts),
      m_nGapHours(gapHours),
      m_bLinks(links),
      m_Builder(gapHours, [this](const Period& period) { return OnPeriod(period); }) {}

AttendanceBook::~AttendanceBook() = default;

// The passage spill also marks the mode: with it, AddRecord fills it and WriteAll replays it
// through AddPassage; without it, AddRecord must not be called and the caller gives AddPassage the
// rows before Write.
bool AttendanceBook::Create(const std::u16string& jobFolder, bool ownPassages) {
  if (ownPassages) {
    m_Passages = std::make_unique<PeopleSpill>();
    if (!m_Passages->Create(jobFolder, kPassageSpillName)) return false;
  }
  return m_Periods.Create(jobFolder);
}

void AttendanceBook::AddMonth(platform::MonthKey month, const std::u16string& monthFolder) {
  m_Months.emplace_back(month, monthFolder);
}

bool AttendanceBook::AddRecord(const ViewRecord& record) {
  const std::string digits = record.time.DigitsText();
  return m_Passages->Add({record.id, record.name, digits, {}, {}});
}

bool AttendanceBook::AddPassage(const SpillRow& row) {
  // The builder hands on the previous person's last period first.
  if (!m_Builder.Add(row.id, row.name, row.date)) return false;
  // This follows the builder's Add because that call may still enter a month in m_PeriodMonths for
  // the previous person; flushed earlier, that month would get a note despite its period.
  if (row.id != m_PassageId) {
    if (!FlushNotes()) return false;
    m_PassageId.assign(row.id);
  }
  // Newest first: a month's first passage seen carries its newest name.
  const std::string_view month = row.date.substr(0, 4);
  // The order keeps a person's passages of one month together, so comparing with the last entry
  // lists each month once.
  if (m_PassageMonths.empty() || m_PassageMonths.back().first != month) {
    m_PassageMonths.emplace_back(std::string(month), std::string(row.name));
  }
  return true;
}

// A night shift from 31 January to 1 February begins in 2501, so a person with no other February
// passage gets a note for 2502. Both lists are emptied even after a failure.
bool AttendanceBook::FlushNotes() {
  bool added = true;
  for (const auto& [month, name] : m_PassageMonths) {
    if (std::find(m_PeriodMonths.begin(), m_PeriodMonths.end(), month) == m_PeriodMonths.end()) {
      added = added && m_Periods.AddNote(month, m_PassageId, name);
    }
  }
  m_PassageMonths.clear();
  m_PeriodMonths.clear();
  return added;
}

bool AttendanceBook::OnPeriod(const Period& period) {
  const std::string_view month = std::string_view(period.first).substr(0, 4);
  const std::string_view date = std::string_view(period.first).substr(0, 6);
  // A new person or month closes the running sum. Clearing m_TotalsDate makes the first period of
  // the new sum count as a new date.
  if (!m_bSumming || period.id != m_TotalsId || month != m_TotalsMonth) {
    if (!FlushTotals()) return false;
    m_bSumming = true;
    m_TotalsId.assign(period.id);
    m_TotalsMonth.assign(month);
    m_TotalsDate.clear();
    m_Totals = {};
  }
  if (m_PeriodMonths.empty() || m_PeriodMonths.back() != month) m_PeriodMonths.emplace_back(month);
  // The flag is true for the first period met on a date: two begun on 250110 pass true, then
  // false.
  m_Totals.Add(period, date != m_TotalsDate);
  m_TotalsDate.assign(date);
  // Periods come newest first: the last one summed is the month's first.
  m_TotalsName.assign(period.name);
  m_TotalsFirst.assign(period.first);
  return m_Periods.AddPeriod(period);
}

bool AttendanceBook::FlushTotals() {
  if (!m_bSumming) return true;
  // Cleared first, so another call without a new period adds nothing.
  m_bSumming = false;
  return m_Periods.AddTotals(m_TotalsMonth, m_TotalsId, m_TotalsName, m_TotalsFirst, m_Totals);
}

bool AttendanceBook::Write(Workbook* jobBook) {
  const bool written = WriteAll(jobBook);
  if (m_Passages != nullptr) m_Passages->Remove();
  m_Periods.Remove();
  return written;
}

bool AttendanceBook::WriteAll(Workbook* jobBook) {
  if (m_Passages != nullptr) {
    if (!m_Passages->StartReading()) return false;
    SpillRow row;
    while (m_Passages->Next(row)) {
      if (!AddPassage(row)) return false;
    }
    if (m_Passages->ReadFailed()) return false;
  }
  // Finish must precede both flushes: the last person's last period can still spare a month its
  // note and belongs in the totals. Reading starts once all rows are in.
  if (!m_Builder.Finish() || !FlushNotes() || !FlushTotals() || !m_Periods.StartReading()) {
    return false;
  }

  std::unique_ptr<AttendanceSheets> sheets;
  if (jobBook != nullptr) {
    sheets = std::make_unique<AttendanceSheets>(m_Texts);
    if (!sheets->Start(*jobBook)) return false;
  }
  // Oldest month first, as the spill gives them.
  std::sort(m_Months.begin(), m_Months.end());
  AttendanceRow row;
  // One row is read ahead and shared by the months: the row that ends one month's loop is the next
  // month's first. Every month with rows must have been given to AddMonth, or its rows would hold
  // back those after them.
  bool more = m_Periods.Next(row);
  for (const auto& [month, folder] : m_Months) {
    if (!WriteMonth(month, folder, more, row, sheets.get())) return false;
  }
  if (m_Periods.ReadFailed()) return false;
  return sheets == nullptr || sheets->Finish();
}

bool AttendanceBook::WriteMonth(platform::MonthKey month, const std::u16string& folder, bool& more,
                                AttendanceRow& row, AttendanceSheets* sheets) {
  const std::string name = month.NameText();
  const std::u16string stem = month.Name();
  MonthFiles files;
  AttendancePage page(m_Texts, m_nGapHours, m_bLinks);
  if (!files.csv.CreateWhole(platform::JoinPath(folder, stem + kAttendanceCsvSuffix)) ||
      !files.totals.CreateWhole(platform::JoinPath(folder, stem + kTotalsCsvSuffix)) ||
      !files.page.CreateWhole(platform::JoinPath(folder, stem + kAttendancePageSuffix))) {
    // files ends with this call, so its error is copied to the member that Error asks first.
    m_nError = files.Error();
    return false;
  }
  files.csvRows = AttendanceCsvHead(m_Texts);
  files.totalsRows = TotalsCsvHead(m_Texts);
  files.pageRows = page.Head(name);
  for (; more && month.Digits() == row.month; more = m_Periods.Next(row)) {
    bool added = true;
    // Period and totals rows also go to the sheets; notes and page rows go only to the page.
    switch (row.kind) {
      case AttendanceKind::kCsv:
        AppendAttendanceCsvRow(files.csvRows, m_Texts, row);
        added = sheets == nullptr || sheets->AddPeriod(name, row);
        break;
      case AttendanceKind::kNote: page.AddNote(files.pageRows, row); break;
      case AttendanceKind::kPage: page.Add(files.pageRows, row); break;
      case AttendanceKind::kTotals:
        AppendTotalsCsvRow(files.totalsRows, row);
        added = sheets == nullptr || sheets->AddTotals(name, row);
        break;
    }
    if (!added) return false;
    if (!files.Flush(false)) {
      m_nError = files.Error();
      return false;
    }
  }
  page.AppendTail(files.pageRows);
  // The commits wait until all remaining text is written, so a failed write commits none of the
  // three.
  if (!files.Flush(true) || !files.csv.Commit() || !files.totals.Commit() || !files.page.Commit()) {
    m_nError = files.Error();
    return false;
  }
  return sheets == nullptr || sheets->EndMonth(name);
}

int AttendanceBook::Error() const {
  if (m_nError != 0) return m_nError;
  if (m_Passages != nullptr && m_Passages->Error() != 0) return m_Passages->Error();
  return m_Periods.Error();
}

}  // namespace views
