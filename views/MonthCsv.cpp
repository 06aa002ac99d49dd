#include "views/MonthCsv.h"

#include "views/ViewText.h"

namespace views {

std::string MonthCsvHead(const ViewTexts& texts) {
  return CsvHead({texts.date, texts.time, texts.id, texts.name, texts.photo});
}

void AppendMonthCsvRow(std::string& out, const ViewRecord& record) {
  CsvRow(out)
      .Date(record.date)
      .Time(record.date)
      .Field(record.id)
      .Field(record.name)
      .Field(record.photo)
      .End();
}

}  // namespace views
