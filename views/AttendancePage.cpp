/*
 * Writes the book as HTML appended to the caller's string, holding one person's periods in memory
 * at a time. Head fixes the month that the later steps read, so it comes first. Add gathers rows
 * until the id changes and only then writes the finished sheet; AppendTail writes the one still
 * held. Within a sheet a single cursor runs through the periods while the days count up, so a
 * person's periods must come in ascending order of time.
 */
#include "views/AttendancePage.h"

#include <cstdio>

#include "platform/Utf.h"
#include "views/AttendanceCsv.h"
#include "views/PageParts.h"
#include "views/PeoplePages.h"
#include "views/PersonFileName.h"
#include "views/ViewNames.h"
#include "views/ViewText.h"

namespace views {
namespace {

// One person to a sheet of A4: each section after the first starts a new
// page, and the table keeps to one line per day, so a month of two
// periods a day still fits. Weekends are marked with a word-free shade and
// their weekday in bold, so they read on paper in black and white too.
constexpr char kStyle[] =
    ".sheet h2{font-size:1.2em;margin:.2em 0}\n"
    ".sheet+.sheet{break-before:page}\n"
    ".book{width:100%;font-size:.9em}\n"
    ".book td,.book th{padding:1px 4px;white-space:nowrap}\n"
    ".book .we{background:#e4e4e4;font-weight:bold}\n"
    ".book tfoot th{border-top:2px solid #000}\n"
    ".seal{float:right;width:28mm;margin:2mm 0;text-align:center;border:1px solid #000}\n"
    ".seal div{height:22mm;border-top:1px solid #000}\n"
    ".rule{font-size:.8em;clear:both}\n"
    "@media print{.note{display:none}}\n"
    "@media print{.sheet{font-size:9pt}.sheet+.sheet{break-before:page}}\n";

// Drops the century so that the result compares directly with the start of a period's digits:
// "202403" and day 7 give "240307". The day must have at most two digits.
std::string DayDigits(const std::string& month, int day) {
  std::string digits = month.substr(2, 4);
  digits += static_cast<char>('0' + day / 10);
  digits += static_cast<char>('0' + day % 10);
  return digits;
}

}  // namespace

// A sheet and a note both take their id attribute from here, so a link made with this function
// finds the person whichever of the two was written.
std::string AttendanceAnchor(std::string_view id) {
  std::string file = PersonFileName(id);
  const std::string extension = ".html";
  // The strict comparison keeps a name that is nothing but the extension from being cut to
  // nothing.
  if (file.size() > extension.size() && file.ends_with(extension)) {
    file.resize(file.size() - extension.size());
  }
  return "p-" + file;
}

std::string AttendancePage::Head(const std::string& month) {
  m_Month = month;
  m_bFirstPerson = true;
  const std::string title = m_Texts.attendance + " " + month.substr(0, 4) + "-" + month.substr(4);
  std::string out;
  AppendDocumentHead(out, m_Texts, title, kStyle);
  // Without the other pages the bar is left out, since its targets would not exist; AppendPerson
  // then prints the heading as plain text for the same reason.
  if (m_bLinks) {
    AppendNavBar(out, {{std::string("..") + kLinkSeparator + platform::ToAscii(kIndexPageName),
                        m_Texts.indexTitle},
                       {month + platform::ToAscii(kMonthPageExtension), m_Texts.pageTitle}});
  }
  return out;
}

void AttendancePage::Add(std::string& out, const AttendanceRow& row) {
  // The test for held periods keeps the first row from writing an empty sheet. AppendPerson clears
  // the periods, so after a change of person the next test finds none and takes over the new id
  // and name.
  if (!m_Periods.empty() && row.id != m_Id) AppendPerson(out);
  if (m_Periods.empty()) {
    // Copies, because the row's views hold only until the spill's next row while the sheet is
    // written later.
    m_Id.assign(row.id);
    m_Name.assign(row.name);
  }
  m_Periods.push_back(
      {std::string(row.first), std::string(row.last), row.stay, row.lateNight, row.passages});
}

// Goes straight to the output without touching the held person, so a note added between someone's
// periods would land ahead of that person's sheet.
void AttendancePage::AddNote(std::string& out, const AttendanceRow& row) {
  out += "<p class=\"note\" id=\"";
  out += AttendanceAnchor(row.id);
  out += "\">";
  const std::string person = row.name.empty()
                                 ? std::string(row.id)
                                 : std::string(row.name) + " (" + std::string(row.id) + ")";
  AppendHtml(out, person + ": " + m_Texts.noPeriod);
  out += "</p>\n";
}

void AttendancePage::AppendPerson(std::string& out) {
  const std::string month = m_Month.substr(0, 4) + "-" + m_Month.substr(4);
  out += "<section class=\"sheet\" id=\"";
  out += AttendanceAnchor(m_Id);
  out += "\">\n<h2>";
  AppendHtml(out, m_Texts.attendance + " " + month + " \xE2\x80\x94 ");
  const std::string person = m_Name.empty() ? m_Id : m_Name + " (" + m_Id + ")";
  if (m_bLinks) {
    AppendLink(
        out,
        std::string("..") + kLinkSeparator + kPeopleLink + kLinkSeparator + PersonFileName(m_Id),
        person);
  } else {
    AppendHtml(out, person);
  }
  out += "</h2>\n<table class=\"book\">\n<thead><tr>";
  for (const std::string* head :
       {&m_Texts.date, &m_Texts.weekday, &m_Texts.firstPassage, &m_Texts.lastPassage, &m_Texts.stay,
        &m_Texts.lateNight, &m_Texts.passages, &m_Texts.flags}) {
    AppendCell(out, "th", *head);
  }
  out += "</tr></thead>\n<tbody>\n";
  // The month without its century is the YYMM that DaysInMonth reads.
  const int days = DaysInMonth(m_Month.substr(2));
  // Index of the first period not yet printed. AppendDay moves it past the day's periods, so the
  // whole month takes one pass. A period whose date is out of order would stop the cursor and keep
  // those after it out of the rows.
  size_t next = 0;
  for (int day = 1; day <= days; ++day) AppendDay(out, day, next);
  out += "</tbody>\n";
  AppendFoot(out);
  out += "</table>\n<div class=\"seal\">";
  AppendHtml(out, m_Texts.seal);
  out += "<div></div></div>\n<p class=\"rule\">";
  char gap[8];
  std::snprintf(gap, sizeof gap, "%d", m_nGapHours);
  std::string rule = m_Texts.periodRule;
  // The hours are put in by a plain search, not by using the text as a format, so a translation
  // without the mark is printed as it is and other percent signs do no harm. Only the first mark
  // is replaced.
  const size_t mark = rule.find("%d");
  if (mark != std::string::npos) rule.replace(mark, 2, gap);
  AppendHtml(out, rule);
  out += "</p>\n</section>\n";
  // An empty list is the sign that no person is waiting: Add relies on it to take a new id, and
  // AppendTail to not write the sheet twice.
  m_Periods.clear();
}

// A day's row: its periods in each cell, one after another.
void AttendancePage::AppendDay(std::string& out, int day, size_t& next) const {
  const std::string digits = DayDigits(m_Month, day);
  const int weekday = Weekday(digits);
  const bool weekend = weekday == 0 || weekday == 6;
  out += weekend ? "<tr class=\"we\">" : "<tr>";
  // Six zeros stand for the time and fill the date up to the twelve digits of a passage.
  AppendCell(out, "td", DateText(digits + "000000"));
  AppendCell(out, "td", m_Texts.weekdays[weekday]);
  // The day's periods are those from next up to but not including end. On a day without any the
  // two are equal, and the row is still written with its date, weekday and empty cells.
  size_t end = next;
  while (end < m_Periods.size() && m_Periods[end].first.compare(0, 6, digits) == 0) ++end;
  // A cell of nothing but empty texts stays empty.
  auto cell = [&](auto text) {
    std::string texts;
    bool any = false;
    for (size_t i = next; i < end; ++i) {
      const std::string one = text(m_Periods[i]);
      // The separator depends on the position, not on whether the text is empty, so the second
      // entry of each cell belongs to the same period. If only the second of two periods is
      // flagged, the cell begins with the separator.
      if (i > next) texts += " / ";
      texts += one;
      any = any || !one.empty();
    }
    // Two periods without flags would otherwise leave a lone " / " in the cell.
    AppendCell(out, "td", any ? texts : std::string());
  };
  cell([](const DayPeriod& p) { return TimeOfDigits(p.first); });
  cell([](const DayPeriod& p) { return TimeOfDigits(p.last); });
  cell([](const DayPeriod& p) { return ClockText(p.stay); });
  cell([](const DayPeriod& p) { return ClockText(p.lateNight); });
  cell([](const DayPeriod& p) { return std::to_string(p.passages); });
  cell([&](const DayPeriod& p) { return FlagsText(m_Texts, p.passages, p.stay); });
  out += "</tr>\n";
  next = end;
}

// Sums the held periods afresh, so it must run before AppendPerson clears them. The eight cells,
// two of them empty, keep the sums under the columns of the head.
void AttendancePage::AppendFoot(std::string& out) const {
  PersonTotals totals;
  std::string_view lastDate;
  for (const DayPeriod& p : m_Periods) {
    // Cutting a view rather than the string matters: lastDate outlives the loop step, and a
    // substring of the string itself would be a temporary already gone.
    const std::string_view date = std::string_view(p.first).substr(0, 6);
    // Counts changes of date, which equals the number of dates only while the periods are in
    // order: 240305, 240305, 240306 give 2. The empty start makes the first period count.
    totals.days += date != lastDate ? 1 : 0;
    lastDate = date;
    ++totals.periods;
    totals.stay += p.stay;
    totals.lateNight += p.lateNight;
    // The same condition as Period::Flagged, repeated because DayPeriod is a type of its own; the
    // two must change together.
    totals.flagged += p.passages == 1 || p.stay > kLongStaySeconds ? 1 : 0;
  }
  out += "<tfoot><tr>";
  AppendCell(out, "th", m_Texts.total);
  AppendCell(out, "th", m_Texts.daysWorked + " " + std::to_string(totals.days));
  AppendCell(out, "th", m_Texts.periods + " " + std::to_string(totals.periods));
  out += "<th></th>";
  AppendCell(out, "th", ClockText(totals.stay) + " (" + HoursText(totals.stay) + ")");
  AppendCell(out, "th", ClockText(totals.lateNight) + " (" + HoursText(totals.lateNight) + ")");
  out += "<th></th>";
  AppendCell(out, "th", m_Texts.flaggedPeriods + " " + std::to_string(totals.flagged));
  out += "</tr></tfoot>\n";
}

void AttendancePage::AppendTail(std::string& out) {
  // Add writes a sheet only when another person follows, so the last one is still held here. In a
  // month without periods just the end of the document is written.
  if (!m_Periods.empty()) AppendPerson(out);
  AppendDocumentTail(out);
}

}  // namespace views
