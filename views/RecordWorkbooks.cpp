/*
 * Writes each record to two workbooks at once, the open month's and the job's, and adds it to the
 * day summary. BeginMonth() opens the month's book, AddRecord() feeds both, and EndMonth() closes
 * the record sheet, writes the day sheets from the summary and commits; Finish() commits the job's
 * book after the last month. Either book can run over several sheets. On failure the book
 * concerned is abandoned and the error code kept for Error().
 */
#include "views/RecordWorkbooks.h"

#include <utility>

#include "platform/Paths.h"
#include "platform/Utf.h"
#include "views/ViewNames.h"

namespace views {

RecordWorkbooks::RecordWorkbooks(bool sources, ViewTexts texts, std::u16string jobFolder)
    : m_bSources(sources), m_Texts(std::move(texts)), m_JobFolder(std::move(jobFolder)) {
  m_RecordHeads = ColumnHeads(m_Texts, {m_bSources});
  m_Days.SpillTo(m_JobFolder, kWorkbookDaySpillName);
}

bool RecordWorkbooks::Failed(Workbook& book) {
  // The code is taken before the book is given up.
  m_nError = book.Error();
  book.Abandon();
  return false;
}

bool RecordWorkbooks::StartRecordSheet(Workbook& book, WorkbookSheet& sheet, int number) {
  // The first sheet bears the plain name, the further ones a number too.
  const std::string name =
      number == 1 ? m_Texts.recordsSheet : m_Texts.recordsSheet + " " + std::to_string(number);
  return sheet.Start(book, name, m_RecordHeads);
}

bool RecordWorkbooks::StartJobBook() {
  // A sheet count above zero also marks the book as started, so BeginMonth(), JobBook() and
  // Finish() can all call this.
  if (m_nJobSheets > 0) return true;
  m_nJobSheets = 1;
  if (!m_Temporaries.Open(m_JobFolder, m_nError)) return false;
  if (!m_JobBook.Create(platform::JoinPath(m_JobFolder, kJobWorkbookName), m_Temporaries.Name()) ||
      !StartRecordSheet(m_JobBook, m_JobRecords, m_nJobSheets)) {
    return Failed(m_JobBook);
  }
  return true;
}

bool RecordWorkbooks::BeginMonth(const std::u16string& monthFolder, platform::MonthKey month) {
  // Comes first because it also opens m_Temporaries, whose name the month's book needs.
  if (!StartJobBook()) return false;
  m_Days.Clear();
  m_MonthNewest.reset();
  m_MonthLinkStart = month.NameText() + kLinkSeparator;
  if (!m_MonthBook.Create(platform::JoinPath(monthFolder, month.Name() + kMonthWorkbookExtension),
                          m_Temporaries.Name()) ||
      !StartRecordSheet(m_MonthBook, m_MonthRecords, m_nMonthSheets = 1)) {
    return Failed(m_MonthBook);
  }
  return true;
}

// Checks for a full sheet before writing, so a further sheet is started only when there is a row
// to put in it.
bool RecordWorkbooks::WriteRecord(Workbook& book, WorkbookSheet& sheet, int& sheets,
                                  const RecordRow& row) {
  // A full sheet goes on in a further one.
  if (sheet.Rows() == WorkbookSheet::kMaxRows &&
      (!sheet.Finish() || !StartRecordSheet(book, sheet, ++sheets))) {
    return false;
  }
  // The same columns, order and choice as m_RecordHeads, which keeps cells under their heads.
  for (const RecordColumn& column : kRecordColumns) {
    if (!Shown(column, {m_bSources})) continue;
    switch (column.kind) {
      case CellKind::Date: sheet.Date(row.time); break;
      case CellKind::Time: sheet.Time(row.time); break;
      case CellKind::Photo: sheet.FileLink(row.*column.value); break;
      // A workbook shows the id as plain text, without a link.
      case CellKind::Person:
      case CellKind::Text: sheet.Text(row.*column.value); break;
    }
  }
  return sheet.EndRow();
}

bool RecordWorkbooks::AddRecord(const ViewRecord& record) {
  // Records come newest first, so the first one seen is the newest.
  if (!m_MonthNewest) m_MonthNewest = record.time;
  if (!m_JobNewest) m_JobNewest = record.time;
  // The reason lies with the day summary here, so its error is kept rather than the book's, as
  // Failed() would do.
  if (!m_Days.Add(record)) {
    m_nError = m_Days.Error();
    m_MonthBook.Abandon();
    return false;
  }
  RecordRow row = RowOf(record);
  if (!WriteRecord(m_MonthBook, m_MonthRecords, m_nMonthSheets, row)) return Failed(m_MonthBook);
  // all.xlsx is in the job folder: its photos' paths begin with the month.
  m_JobPhoto.clear();
  // A month link start of "20YYMM/" and a photo "a.jpg" give "20YYMM/a.jpg". The row only views
  // m_JobPhoto, which must stay unchanged until the row is written.
  if (!record.photo.empty()) m_JobPhoto = m_MonthLinkStart + record.photo;
  row.photo = m_JobPhoto;
  if (!WriteRecord(m_JobBook, m_JobRecords, m_nJobSheets, row)) return Failed(m_JobBook);
  return true;
}

bool RecordWorkbooks::StartDaySheet(WorkbookSheet& sheet, int number) {
  // Named as the record sheets are: the first plain, the further ones numbered.
  const std::string name =
      number == 1 ? m_Texts.daysSheet : m_Texts.daysSheet + " " + std::to_string(number);
  return sheet.Start(m_MonthBook, name,
                     {m_Texts.date, m_Texts.id, m_Texts.name, m_Texts.firstTime, m_Texts.lastTime,
                      m_Texts.span, m_Texts.records});
}

bool RecordWorkbooks::WriteDays() {
  WorkbookSheet days;
  int sheets = 1;
  if (!StartDaySheet(days, sheets)) return false;
  bool written = true;
  const bool read = m_Days.ForEachRow([&](const DayRow& row) {
    // The callback returns nothing and cannot stop the reading, so after a failure the remaining
    // rows are passed over.
    if (!written) return;
    // A month of more people's days than a sheet's rows goes on in a further one.
    if (days.Rows() == WorkbookSheet::kMaxRows) {
      written = days.Finish() && StartDaySheet(days, ++sheets) && written;
    }
    days.Date(row.firstSeen)
        .Text(row.id)
        .Text(row.name)
        .Time(row.firstSeen)
        .Time(row.lastSeen)
        .Duration(SecondsBetween(row.firstSeen, row.lastSeen))
        .Count(row.count);
    written = days.EndRow() && written;
  });
  // Three things must hold: the last sheet closed, every row was written, and the summary was read
  // to its end.
  return days.Finish() && written && read;
}

bool RecordWorkbooks::EndMonth() {
  // The record sheet is finished before the day sheets start in the same book, and the commit
  // comes last. A month without records passes a null time.
  const bool written = m_MonthRecords.Finish() && WriteDays() &&
                       m_MonthBook.Commit(m_MonthNewest ? &*m_MonthNewest : nullptr);
  // Read before Clear(), and applied after Failed(), which sets m_nError from the book.
  const int spillError = m_Days.Error();
  m_Days.Clear();
  if (!written) {
    Failed(m_MonthBook);
    // A spill that failed tells why; the workbook itself had no error then.
    if (spillError != 0) m_nError = spillError;
    return false;
  }
  return true;
}

Workbook* RecordWorkbooks::JobBook() { return StartJobBook() ? &m_JobBook : nullptr; }

bool RecordWorkbooks::Finish() {
  // A job without a month still gets its workbook, of headings alone.
  if (!StartJobBook()) return false;
  if (!m_JobRecords.Finish() || !m_JobBook.Commit(m_JobNewest ? &*m_JobNewest : nullptr)) {
    return Failed(m_JobBook);
  }
  return true;
}

}  // namespace views
