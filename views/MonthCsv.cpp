/*
 * Formats the month's spreadsheet text, the header and then one record at a time, leaving the file
 * itself to the caller.
 */
#include "views/MonthCsv.h"

#include "views/ViewText.h"

namespace views {

std::string MonthCsvHead(const ViewTexts& texts, bool sources) {
  if (sources)
    return CsvHead({texts.date, texts.time, texts.id, texts.name, texts.photo, texts.source});
  return CsvHead({texts.date, texts.time, texts.id, texts.name, texts.photo});
}

void AppendMonthCsvRow(std::string& out, const ViewRecord& record) {
  CsvRow row(out);
  row.Date(record.date).Time(record.date).Field(record.id).Field(record.name).Field(record.photo);
  // The header's last column follows the sources flag but this field follows the record's pointer,
  // so the two must agree.
  if (record.source != nullptr) row.Field(*record.source);
  row.End();
}

}  // namespace views
