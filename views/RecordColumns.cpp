/*
 * Turns a record into the row the views read, and lists the shown columns' heads in the order of
 * kRecordColumns.
 */
#include "views/RecordColumns.h"

namespace views {

RecordRow RowOf(const ViewRecord& record) {
  // The row refers to these strings without owning them.
  return {record.time, record.id, record.name, record.photo,
          record.source != nullptr ? std::string_view(*record.source) : std::string_view()};
}

std::vector<std::string> ColumnHeads(const ViewTexts& texts, ColumnChoice choice) {
  std::vector<std::string> heads;
  for (const RecordColumn& column : kRecordColumns) {
    if (Shown(column, choice)) heads.push_back(texts.*column.head);
  }
  return heads;
}

}  // namespace views
