#include "views/MonthPage.h"

#include "platform/Utf.h"
#include "views/AttendancePage.h"
#include "views/BarChart.h"
#include "views/PageParts.h"
#include "views/PersonFileName.h"
#include "views/ViewNames.h"
#include "views/ViewText.h"

namespace views {
namespace {

std::string Utf8(const std::u16string& text) { return platform::ToUtf8(text); }

// From the job folder's sibling view of a month page: "../201304/201304.html".
std::string MonthPageLink(const std::u16string& month) {
  if (month.empty()) return {};
  return std::string("..") + kLinkSeparator + Utf8(month) + kLinkSeparator +
         Utf8(month + kMonthPageExtension);
}

int DaysInMonth(const std::u16string& month) {
  const int year = std::stoi(Utf8(month.substr(0, 4)));
  const int number = std::stoi(Utf8(month.substr(4, 2)));
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (number < 1 || number > 12) return 31;
  return kDays[number - 1] + (number == 2 && leap ? 1 : 0);
}

// On paper every page's top names the month and numbers the page, so a
// loose sheet of a long month still says where it belongs.
std::string PrintHeading(const std::string& title) {
  std::string style = "@page{@top-left{content:\"";
  for (const char c : title) {
    if (c == '"' || c == '\\') style += '\\';
    style += c;
  }
  style +=
      "\";font:8pt sans-serif}"
      "@top-right{content:counter(page) \" / \" counter(pages);font:8pt sans-serif}}\n";
  return style;
}

}  // namespace

std::string MonthPageHead(const ViewTexts& texts, const std::u16string& month, long long count,
                          bool sources, const MonthNav& nav) {
  const std::string title = texts.pageTitle + " " + MonthText(month);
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
    AppendLink(out, Utf8(month + kAttendancePageSuffix), texts.attendance);
    out += "</p>\n";
  }
  if (nav.days != nullptr) {
    std::vector<ChartBar> bars;
    const std::string monthText = MonthText(month);
    for (int day = 1; day <= DaysInMonth(month); ++day) {
      const std::string number = std::to_string(day);
      bars.push_back({monthText + (day < 10 ? "-0" : "-") + number, number,
                      nav.days->perDay[static_cast<size_t>(day - 1)]});
    }
    AppendBarChart(out, {texts.recordsPerDay, texts.date, texts.records}, bars);
  }
  out += "<table class=\"records\">\n<thead><tr>";
  for (const std::string* head : {&texts.date, &texts.time, &texts.id, &texts.name, &texts.photo}) {
    AppendCell(out, "th", *head);
  }
  if (sources) AppendCell(out, "th", texts.source);
  out += "</tr></thead>\n<tbody>\n";
  return out;
}

// The cells' and the row's end tags are left out, as HTML allows before the
// next cell or row and at the end of the table.
void AppendMonthPageRow(std::string& out, const ViewRecord& record, const std::string* personFile) {
  out += "<tr><td>";
  AppendDate(out, record.date);
  out += "<td>";
  AppendTime(out, record.date);
  out += "<td>";
  if (personFile != nullptr) {
    out += "<a href=\"../";
    out += kPeopleLink;
    out += kLinkSeparator;
    out += *personFile;  // made of [0-9a-zA-Z_~.] alone
    out += "\">";
    AppendHtml(out, record.id);
    out += "</a>";
  } else {
    AppendHtml(out, record.id);
  }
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

}  // namespace views
