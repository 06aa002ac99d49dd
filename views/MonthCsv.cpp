#include "views/MonthCsv.h"

#include "views/ViewText.h"

namespace views {

std::string MonthCsvHead(const ViewTexts& texts) {
  std::string out(kUtf8Bom);
  bool first = true;
  for (const std::string* head : {&texts.date, &texts.time, &texts.id, &texts.name, &texts.photo}) {
    if (!first) out += ',';
    first = false;
    AppendCsvField(out, *head);
  }
  EndCsvRow(out);
  return out;
}

void AppendMonthCsvRow(std::string& out, const ViewRecord& record) {
  AppendDate(out, record.date);
  out += ',';
  AppendTime(out, record.date);
  out += ',';
  AppendCsvField(out, record.id);
  out += ',';
  AppendCsvField(out, record.name);
  out += ',';
  AppendCsvField(out, record.photo);
  EndCsvRow(out);
}

}  // namespace views
