/*
 * Writes the HTML record table, appending straight to the page's string. Head and rows both go
 * through kRecordColumns with Shown(), so a caller must give both the same choice or the cells
 * will not stand under their heads.
 */
#include "views/RecordPageRow.h"

#include "views/PageParts.h"
#include "views/PersonFileName.h"
#include "views/ViewNames.h"
#include "views/ViewText.h"

namespace views {
namespace {

// Shown small and loaded lazily, a link to the full-size file.
void AppendPhoto(std::string& out, std::string_view prefix, std::string_view photo) {
  // Without a photo the cell stays empty, rather than holding a broken image.
  if (photo.empty()) return;
  out += "<a href=\"";
  out += prefix;
  AppendHtml(out, photo);
  out += "\"><img src=\"";
  out += prefix;
  AppendHtml(out, photo);
  out += "\" loading=\"lazy\" alt=\"\"></a>";
}

void AppendPerson(std::string& out, std::string_view id, const std::string* personFile) {
  if (personFile == nullptr) {
    AppendHtml(out, id);
    return;
  }
  // The link climbs one folder, so the page must lie in a folder beside the people folder.
  out += "<a href=\"../";
  out += kPeopleLink;
  out += kLinkSeparator;
  out += *personFile;  // made of [0-9a-zA-Z_~.] alone
  out += "\">";
  AppendHtml(out, id);
  out += "</a>";
}

}  // namespace

void AppendRecordTableHead(std::string& out, const ViewTexts& texts, ColumnChoice choice) {
  out += "<table class=\"records\">\n<thead><tr>";
  for (const std::string& head : ColumnHeads(texts, choice)) AppendCell(out, "th", head);
  out += "</tr></thead>\n<tbody>\n";
}

void AppendRecordPageRow(std::string& out, const RecordRow& row, ColumnChoice choice,
                         const PageRowLinks& links) {
  out += "<tr>";
  for (const RecordColumn& column : kRecordColumns) {
    if (!Shown(column, choice)) continue;
    out += "<td>";
    // Date and Time columns have a null value pointer, so only the other kinds may read
    // row.*column.value.
    switch (column.kind) {
      case CellKind::Date: AppendDate(out, row.time); break;
      case CellKind::Time: AppendTime(out, row.time); break;
      case CellKind::Person: AppendPerson(out, row.*column.value, links.personFile); break;
      case CellKind::Text: AppendHtml(out, row.*column.value); break;
      case CellKind::Photo: AppendPhoto(out, links.photoPrefix, row.*column.value); break;
    }
  }
  out += '\n';
}

}  // namespace views
