// The table of records on the month page and on a person's page: its head
// and one row per record, with the columns of RecordColumns.h.
#pragma once

#include <string>
#include <string_view>

#include "views/RecordColumns.h"

namespace views {

// Where a row's links lead from the page.
struct PageRowLinks {
  std::string_view photoPrefix;             // before the photo's path: "../" on a person's page
  const std::string* personFile = nullptr;  // the id's link into the people folder; none when null
};

// The table's start, its head and the body's start tag.
void AppendRecordTableHead(std::string& out, const ViewTexts& texts, ColumnChoice choice);
// The cells' and the row's end tags are left out, as HTML allows before the
// next cell or row and at the end of the table.
void AppendRecordPageRow(std::string& out, const RecordRow& row, ColumnChoice choice,
                         const PageRowLinks& links);

}  // namespace views
