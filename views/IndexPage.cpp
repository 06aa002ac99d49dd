/*
 * Builds the HTML of the job's front page by appending to one string. IndexPageHead writes
 * everything above the people: the provenance table, the chart and the table of months. The people
 * follow one by one through AppendIndexPerson, and AppendIndexTail closes what the first of them
 * opened. IndexPage runs these parts in one go from a list in memory; a caller with many people
 * can run them itself and write the string out in between, as no part looks back at earlier text.
 */
#include "views/IndexPage.h"

#include <cstdint>
#include <iterator>

#include "platform/Utf.h"
#include "views/AttendanceCsv.h"
#include "views/AttendancePage.h"
#include "views/BarChart.h"
#include "views/PageParts.h"
#include "views/PersonFileName.h"
#include "views/ViewNames.h"
#include "views/ViewText.h"

namespace views {
namespace {

// "2013-05-21T14:30:00+09:00" as people read it: "2013-05-21 14:30 (+09:00)";
// the exact moment stays in the element's datetime.
std::string ReadableTime(const std::string& iso) {
  // Cuts by position, so only the 25-character form with a numeric offset is taken apart: date at
  // 0, hours and minutes at 11, offset at 19. Text of another length, such as one ending in "Z",
  // is returned unchanged.
  if (iso.size() != 25 || iso[10] != 'T') return iso;
  return iso.substr(0, 10) + " " + iso.substr(11, 5) + " (" + iso.substr(19) + ")";
}

std::string Utf8(const std::u16string& text) { return platform::ToUtf8(text); }

// A size as people read it, in KB below a megabyte, MB below a gigabyte and
// GB beyond (of 1,024), to one place rounded half up; the exact bytes in
// the cell's title.
void AppendSize(std::string& out, const ViewTexts& texts, uint64_t bytes) {
  static constexpr const char* kUnits[] = {"KB", "MB", "GB"};
  uint64_t unit = 1024;
  size_t place = 0;
  // Stops at GB however large the size. The unit is chosen before rounding: 1,048,576 bytes become
  // 1.0 MB, while one byte less stays in KB and reads 1024.0 KB.
  while (place + 1 < std::size(kUnits) && bytes >= unit * 1024) {
    unit *= 1024;
    ++place;
  }
  // Whole-number arithmetic in tenths of the unit; adding half a unit first does the rounding.
  // 1,536 bytes give (15,360 + 512) / 1,024 = 15, written as 1.5 KB; 51 bytes give 0.0 KB and 52
  // give 0.1 KB.
  const uint64_t tenths = (bytes * 10 + unit / 2) / unit;
  out += "<td title=\"";
  AppendHtml(out, std::to_string(bytes) + " " + texts.bytes);
  out += "\">";
  AppendHtml(out, texts.fileSize + ": " + std::to_string(tenths / 10) + "." +
                      std::to_string(tenths % 10) + " " + kUnits[place]);
  out += "</td>";
}

void AppendProvenance(std::string& out, const ViewTexts& texts, const IndexContent& content) {
  // Without a job there is nothing to tell, not even an empty table.
  if (content.job == nullptr) return;
  out += "<table class=\"provenance\">\n";
  uint64_t total = 0;
  for (const JobRecordFile& file : content.job->recordFiles) {
    out += "<tr>";
    AppendCell(out, "th", texts.source);
    AppendCell(out, "td", file.name);
    AppendSize(out, texts, file.size);
    out += "</tr>\n";
    total += file.size;
  }
  // With a single file the total would only repeat its size. The empty cell keeps the sum in the
  // third column, under the sizes.
  if (content.job->recordFiles.size() > 1) {
    out += "<tr>";
    AppendCell(out, "th", texts.total);
    out += "<td></td>";
    AppendSize(out, texts, total);
    out += "</tr>\n";
  }
  out += "<tr>";
  AppendCell(out, "th", texts.converted);
  out += "<td><time datetime=\"";
  AppendHtml(out, content.job->converted);
  out += "\">";
  AppendHtml(out, ReadableTime(content.job->converted));
  out += "</time></td><td></td></tr>\n";
  // The row appears when at least one of the two links exists, and the dot between them only when
  // both do.
  if (content.userList || content.workbooks) {
    out += "<tr><th></th><td colspan=\"2\">";
    if (content.userList) {
      AppendLink(out, Utf8(content.job->userListName), texts.userList);
      if (content.workbooks) out += " &middot; ";
    }
    if (content.workbooks) AppendLink(out, Utf8(kJobWorkbookName), texts.workbook);
    out += "</td></tr>\n";
  }
  out += "</table>\n";
}

void AppendMonthChart(std::string& out, const ViewTexts& texts,
                      const std::vector<IndexMonth>& months) {
  std::vector<ChartBar> bars;
  // The months come newest first and the chart keeps the order it is given, so they are read
  // backwards to put the oldest on the left.
  for (auto entry = months.rbegin(); entry != months.rend(); ++entry) {
    // The whole year under each bar: "13-01" could be a day of January.
    bars.push_back({entry->month.Text(), entry->month.Text(), entry->count});
  }
  AppendBarChart(out, {texts.recordsPerMonth, texts.month, texts.records}, bars);
}

// The month's attendance book: its page and its two CSV files.
void AppendAttendanceCell(std::string& out, const ViewTexts& texts, const std::u16string& month) {
  // Links are relative to the index, so each one starts with the month's name as its folder.
  const std::string folder = Utf8(month) + kLinkSeparator;
  out += "<td>";
  AppendLink(out, folder + Utf8(month + kAttendancePageSuffix), texts.attendance);
  for (const char16_t* suffix : {kAttendanceCsvSuffix, kTotalsCsvSuffix}) {
    out += " &middot; ";
    AppendLink(out, folder + Utf8(month + suffix), Utf8(month + suffix));
  }
  out += "</td>";
}

void AppendMonths(std::string& out, const ViewTexts& texts, const IndexContent& content) {
  out += "<table>\n<thead><tr>";
  AppendCell(out, "th", texts.month);
  AppendCell(out, "th", texts.records);
  // The conditions here must match those of the rows below, in the same order, or cells end up
  // under the wrong heading.
  if (content.job != nullptr) AppendCell(out, "th", texts.report);
  if (content.spreadsheets) {
    AppendCell(out, "th", texts.spreadsheet);
    AppendCell(out, "th", texts.daySummary);
  }
  if (content.workbooks) AppendCell(out, "th", texts.workbook);
  if (content.attendance) AppendCell(out, "th", texts.attendance);
  out += "</tr></thead>\n<tbody>\n";
  // Makes a cell that links to a file in the month's folder, named by the month and the suffix.
  auto link = [&](const std::u16string& month, const char16_t* suffix, const std::string& text) {
    out += "<td>";
    AppendLink(out, Utf8(month) + kLinkSeparator + Utf8(month + suffix), text);
    out += "</td>";
  };
  for (const IndexMonth& entry : content.months) {
    const std::u16string month = entry.month.Name();
    out += "<tr>";
    link(month, kMonthPageExtension, entry.month.Text());
    AppendCell(out, "td", std::to_string(entry.count));
    if (content.job != nullptr) {
      const std::u16string& extension = content.job->reportExtension;
      link(month, extension.c_str(), Utf8(month + extension));
    }
    if (content.spreadsheets) {
      link(month, kMonthCsvExtension, Utf8(month + kMonthCsvExtension));
      link(month, kDayCsvSuffix, Utf8(month + kDayCsvSuffix));
    }
    if (content.workbooks) {
      link(month, kMonthWorkbookExtension, Utf8(month + kMonthWorkbookExtension));
    }
    if (content.attendance) AppendAttendanceCell(out, texts, month);
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n";
}

}  // namespace

void AppendIndexPerson(std::string& out, const ViewTexts& texts, const PersonSummary& person,
                       bool first) {
  // The heading and the table are opened here rather than in the page's head, so a job without
  // people shows neither. Pass true for exactly one person, the first.
  if (first) {
    out += "<h2>";
    AppendHtml(out, texts.people);
    out += "</h2>\n<table>\n<thead><tr>";
    for (const std::string* head :
         {&texts.id, &texts.name, &texts.records, &texts.firstDate, &texts.lastDate}) {
      AppendCell(out, "th", *head);
    }
    out += "</tr></thead>\n<tbody>\n";
  }
  out += "<tr><td>";
  AppendLink(out, std::string(kPeopleLink) + kLinkSeparator + person.file, person.id);
  out += "</td>";
  AppendCell(out, "td", person.name);
  AppendCell(out, "td", std::to_string(person.count));
  AppendCell(out, "td", DateText(person.oldest));
  AppendCell(out, "td", DateText(person.newest));
  out += "</tr>\n";
}

void AppendIndexTail(std::string& out, bool people) {
  // True only if AppendIndexPerson was called at least once; otherwise this would close a table
  // that was never opened.
  if (people) out += "</tbody>\n</table>\n";
  AppendDocumentTail(out);
}

std::string IndexPageHead(const ViewTexts& texts, const IndexContent& content) {
  std::string out;
  AppendDocumentHead(out, texts, texts.indexTitle);
  out += "<h1>";
  AppendHtml(out, texts.indexTitle);
  out += "</h1>\n";
  AppendProvenance(out, texts, content);
  AppendMonthChart(out, texts, content.months);
  AppendMonths(out, texts, content);
  return out;
}

std::string IndexPage(const ViewTexts& texts, const IndexContent& content) {
  std::string out = IndexPageHead(texts, content);
  for (const PersonSummary* person : content.people) {
    // The first person is recognised by its pointer, so the list must not hold that pointer twice,
    // or the heading would be repeated.
    AppendIndexPerson(out, texts, *person, person == content.people.front());
  }
  AppendIndexTail(out, !content.people.empty());
  return out;
}

}  // namespace views
