/*
 * Builds a month's page as text in pieces the caller joins: the head, one call per record, then
 * the tail. The head ends inside an open table body, so the rows must follow it directly, and the
 * tail must come last to close the table and the document. The sources flag given to the head must
 * match whether the records carry a source, or the cells do not line up with the column heads.
 */
#include "views/MonthPage.h"

#include "platform/Utf.h"
#include "views/AttendancePage.h"
#include "views/BarChart.h"
#include "views/PageParts.h"
#include "views/RecordPageRow.h"
#include "views/ViewNames.h"
#include "views/ViewText.h"

namespace views {
namespace {

std::string Utf8(const std::u16string& text) { return platform::ToUtf8(text); }

// From the job folder's sibling view of a month page: "../201304/201304.html".
std::string MonthPageLink(const std::optional<platform::MonthKey>& month) {
  if (!month) return {};
  return std::string("..") + kLinkSeparator + month->NameText() + kLinkSeparator +
         Utf8(month->Name() + kMonthPageExtension);
}

// On paper every page's top names the month and numbers the page, so a
// loose sheet of a long month still says where it belongs.
std::string PrintHeading(const std::string& title) {
  std::string style = "@page{@top-left{content:\"";
  for (const char c : title) {
    // The title stands inside a quoted CSS string, where a bare quote would end the string and a
    // bare backslash would start an escape.
    if (c == '"' || c == '\\') style += '\\';
    style += c;
  }
  style +=
      "\";font:8pt sans-serif}"
      "@top-right{content:counter(page) \" / \" counter(pages);font:8pt sans-serif}}\n";
  return style;
}

}  // namespace

std::string MonthPageHead(const ViewTexts& texts, platform::MonthKey month, long long count,
                          bool sources, const MonthNav& nav) {
  const std::string title = texts.pageTitle + " " + month.Text();
  std::string out;
  AppendDocumentHead(out, texts, title, PrintHeading(title));
  AppendNavBar(out, {{std::string("..") + kLinkSeparator + Utf8(kIndexPageName), texts.indexTitle},
                     {MonthPageLink(nav.previous), texts.previousMonth, "prev"},
                     {MonthPageLink(nav.next), texts.nextMonth, "next"}});
  out += "<h1>";
  AppendHtml(out, title);
  out += "<small>";
  AppendHtml(out, texts.records + ": " + std::to_string(count));
  out += "</small></h1>\n";
  if (nav.attendance) {
    out += "<p>";
    AppendLink(out, Utf8(month.Name() + kAttendancePageSuffix), texts.attendance);
    out += "</p>\n";
  }
  if (nav.days != nullptr) {
    std::vector<ChartBar> bars;
    const std::string monthText = month.Text();
    // A day without records gets its bar too, so the axis is the whole month. Days count from 1
    // but perDay from 0: day 5 is labelled with "-05" after the month and reads perDay[4].
    for (int day = 1; day <= month.Days(); ++day) {
      const std::string number = std::to_string(day);
      bars.push_back({monthText + (day < 10 ? "-0" : "-") + number, number,
                      nav.days->perDay[static_cast<size_t>(day - 1)]});
    }
    AppendBarChart(out, {texts.recordsPerDay, texts.date, texts.records}, bars);
  }
  AppendRecordTableHead(out, texts, {sources});
  return out;
}

void AppendMonthPageRow(std::string& out, const ViewRecord& record, const std::string* personFile) {
  // The photo path needs no prefix: it is relative to the month's folder, where this page lies
  // too.
  AppendRecordPageRow(out, RowOf(record), {record.source != nullptr}, {{}, personFile});
}

std::string MonthPageTail() { return "</tbody>\n</table>\n</body>\n</html>\n"; }

}  // namespace views
