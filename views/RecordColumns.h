// The columns of a record's row, the same in every view that lists records:
// the month's CSV, the record sheets of 20YYMM.xlsx and all.xlsx, the month
// page and the people pages. A column is added in kRecordColumns alone,
// with its head in ViewTexts (and the catalogues); each view writes the
// cells of every kind below in its own form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/RecordTime.h"
#include "views/ViewRecord.h"

namespace views {

// How a view writes a column's cells.
enum class CellKind {
  Date,    // the record's date: 20YY-MM-DD, a date cell
  Time,    // its time of day
  Person,  // the id as text; on the month page a link to the person's page
  Text,    // text from the record or its job
  Photo,   // the photo's path: a link, on the pages the photo itself
};

// A record as the views' rows read it; the strings hold until the row is
// written. photo is relative to the view's own folder.
struct RecordRow {
  platform::RecordTime time{};
  std::string_view id;
  std::string_view name;
  std::string_view photo;   // empty without a photo
  std::string_view source;  // the record file's label; empty in a job of one
};

// The row of a record as the month step hands it over, its photo relative
// to the month folder.
RecordRow RowOf(const ViewRecord& record);

struct RecordColumn {
  std::string ViewTexts::*head;
  CellKind kind;
  std::string_view RecordRow::*value;  // what a Person, Text or Photo cell shows
  bool onPersonPage;                   // a person's page names the person once, in its heading
  bool severalFiles;                   // only in a job of several record files
};

// In the order the views show them.
inline constexpr RecordColumn kRecordColumns[] = {
    {&ViewTexts::date, CellKind::Date, nullptr, true, false},
    {&ViewTexts::time, CellKind::Time, nullptr, true, false},
    {&ViewTexts::id, CellKind::Person, &RecordRow::id, false, false},
    {&ViewTexts::name, CellKind::Text, &RecordRow::name, false, false},
    {&ViewTexts::photo, CellKind::Photo, &RecordRow::photo, true, false},
    {&ViewTexts::source, CellKind::Text, &RecordRow::source, true, true},
};

// Which of the columns a view shows.
struct ColumnChoice {
  bool severalFiles = false;  // the job has several record files
  bool personPage = false;    // the view is a person's page
};

// Whether a view shows the column; each goes through kRecordColumns in order.
inline bool Shown(const RecordColumn& column, ColumnChoice choice) {
  return (choice.severalFiles || !column.severalFiles) &&
         (!choice.personPage || column.onPersonPage);
}
// The heads of the columns a view shows, UTF-8.
std::vector<std::string> ColumnHeads(const ViewTexts& texts, ColumnChoice choice);

}  // namespace views
