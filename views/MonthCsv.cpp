/*
 * Builds the heading and the rows of a month's CSV as text. The sources flag given to the heading
 * must agree with whether the records carry a source, or cells and heads fall out of step.
 */
#include "views/MonthCsv.h"

#include "views/RecordColumns.h"
#include "views/ViewText.h"

namespace views {

std::string MonthCsvHead(const ViewTexts& texts, bool sources) {
  return CsvHead(ColumnHeads(texts, {sources}));
}

void AppendMonthCsvRow(std::string& out, const ViewRecord& record) {
  const RecordRow row = RowOf(record);
  // The record itself decides: a null source drops the file column.
  const ColumnChoice choice{record.source != nullptr};
  CsvRow csv(out);
  for (const RecordColumn& column : kRecordColumns) {
    if (!Shown(column, choice)) continue;
    switch (column.kind) {
      case CellKind::Date: csv.Date(row.time); break;
      case CellKind::Time: csv.Time(row.time); break;
      case CellKind::Person:
      case CellKind::Text:
      case CellKind::Photo: csv.Field(row.*column.value); break;
    }
  }
  csv.End();
}

}  // namespace views
