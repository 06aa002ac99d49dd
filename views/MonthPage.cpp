#include "views/MonthPage.h"

#include "platform/Utf.h"
#include "views/ViewNames.h"
#include "views/ViewText.h"

namespace views {
namespace {

// Thumbnails keep the photos' proportions inside a fixed box, so the table
// does not move as they load; print keeps rows whole and repeats the head.
// The photo is the last cell of a row: the rows carry no class or size of
// their own, since a month's rows are most of the page's bytes.
constexpr char kStyle[] =
    "body{font-family:sans-serif;margin:1em;color:#000;background:#fff}\n"
    "h1{font-size:1.4em}\n"
    "h1 small{font-weight:normal;margin-left:1em}\n"
    "table{border-collapse:collapse}\n"
    "th,td{border:1px solid #888;padding:2px 8px;text-align:left;vertical-align:middle}\n"
    "th{background:#eee}\n"
    ".records td:last-child{padding:1px}\n"
    ".records img{display:block;width:60px;height:80px;object-fit:contain}\n"
    "@media print{body{margin:0}a{color:inherit;text-decoration:none}"
    "thead{display:table-header-group}tr{break-inside:avoid}}\n";

void AppendDocumentHead(std::string& out, const ViewTexts& texts, const std::string& title) {
  out += "<!DOCTYPE html>\n<html lang=\"";
  AppendHtml(out, texts.language);
  out +=
      "\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  AppendHtml(out, title);
  out += "</title>\n<style>\n";
  out += kStyle;
  out += "</style>\n</head>\n<body>\n";
}

void AppendCell(std::string& out, const char* tag, std::string_view text) {
  out += '<';
  out += tag;
  out += '>';
  AppendHtml(out, text);
  out += "</";
  out += tag;
  out += '>';
}

std::string Utf8(const std::u16string& text) { return platform::ToUtf8(text); }

}  // namespace

std::string MonthPageHead(const ViewTexts& texts, const std::u16string& month, long long count,
                          bool sources) {
  const std::string title = texts.pageTitle + " " + MonthText(month);
  std::string out;
  AppendDocumentHead(out, texts, title);
  out += "<h1>";
  AppendHtml(out, title);
  out += "<small>";
  AppendHtml(out, texts.records + ": " + std::to_string(count));
  out += "</small></h1>\n<table class=\"records\">\n<thead><tr>";
  for (const std::string* head : {&texts.date, &texts.time, &texts.id, &texts.name, &texts.photo}) {
    AppendCell(out, "th", *head);
  }
  if (sources) AppendCell(out, "th", texts.source);
  out += "</tr></thead>\n<tbody>\n";
  return out;
}

// The cells' and the row's end tags are left out, as HTML allows before the
// next cell or row and at the end of the table.
void AppendMonthPageRow(std::string& out, const ViewRecord& record) {
  out += "<tr><td>";
  AppendDate(out, record.date);
  out += "<td>";
  AppendTime(out, record.date);
  out += "<td>";
  AppendHtml(out, record.id);
  out += "<td>";
  AppendHtml(out, record.name);
  out += "<td>";
  if (!record.photo.empty()) {
    out += "<a href=\"";
    AppendHtml(out, record.photo);
    out += "\"><img src=\"";
    AppendHtml(out, record.photo);
    out += "\" loading=\"lazy\" alt=\"\"></a>";
  }
  if (record.source != nullptr) {
    out += "<td>";
    AppendHtml(out, *record.source);
  }
  out += '\n';
}

std::string MonthPageTail() { return "</tbody>\n</table>\n</body>\n</html>\n"; }

std::string IndexPage(const ViewTexts& texts, const std::vector<IndexMonth>& months,
                      bool withSpreadsheets) {
  std::string out;
  AppendDocumentHead(out, texts, texts.indexTitle);
  out += "<h1>";
  AppendHtml(out, texts.indexTitle);
  out += "</h1>\n<table>\n<thead><tr>";
  AppendCell(out, "th", texts.month);
  AppendCell(out, "th", texts.records);
  if (withSpreadsheets) {
    AppendCell(out, "th", texts.spreadsheet);
    AppendCell(out, "th", texts.daySummary);
  }
  out += "</tr></thead>\n<tbody>\n";
  auto link = [&](const std::u16string& month, const char16_t* suffix, const std::string& text) {
    out += "<a href=\"";
    AppendHtml(out, Utf8(month) + kLinkSeparator + Utf8(month + suffix));
    out += "\">";
    AppendHtml(out, text);
    out += "</a>";
  };
  for (const IndexMonth& entry : months) {
    out += "<tr><td>";
    link(entry.month, kMonthPageExtension, MonthText(entry.month));
    out += "</td>";
    AppendCell(out, "td", std::to_string(entry.count));
    if (withSpreadsheets) {
      out += "<td>";
      link(entry.month, kMonthCsvExtension, Utf8(entry.month + kMonthCsvExtension));
      out += "</td><td>";
      link(entry.month, kDayCsvSuffix, Utf8(entry.month + kDayCsvSuffix));
      out += "</td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n</body>\n</html>\n";
  return out;
}

}  // namespace views
