/*
 * Fills two workbook sheets side by side, one row per period and one per person and month. Start
 * writes the heads and must come before any row; each row then gives its cells in the order of
 * those heads. AddTotals also gathers the month's sums, which EndMonth writes and resets, so it
 * has to be called after a month's last totals and before the next month's first.
 */
#include "views/AttendanceSheets.h"

#include "views/AttendanceCsv.h"
#include "views/ViewText.h"
#include "views/Workbook.h"

namespace views {
namespace {

// 20YYMM as "20YY-MM".
std::string MonthCell(const std::string& month) {
  return month.substr(0, 4) + "-" + month.substr(4);
}

}  // namespace

// A column added here needs its cell at the same place in AddPeriod, or in both AddTotals and
// EndMonth. If the first sheet fails, the second is not started.
bool AttendanceSheets::Start(Workbook& book) {
  return m_Periods.Start(book, m_Texts.attendance,
                         {m_Texts.month, m_Texts.date, m_Texts.weekday, m_Texts.id, m_Texts.name,
                          m_Texts.firstPassage, m_Texts.lastPassage, m_Texts.stay,
                          m_Texts.stayHours, m_Texts.lateNight, m_Texts.passages, m_Texts.flags}) &&
         m_Totals.Start(book, m_Texts.totals,
                        {m_Texts.month, m_Texts.id, m_Texts.name, m_Texts.daysWorked,
                         m_Texts.periods, m_Texts.stay, m_Texts.stayHours, m_Texts.lateNight,
                         m_Texts.lateNightHours, m_Texts.flaggedPeriods});
}

bool AttendanceSheets::AddPeriod(const std::string& month, const AttendanceRow& row) {
  // The date, weekday and first time all come from the first passage, so a shift past midnight
  // stands under the day it began, and its last time can be earlier than its first.
  const auto first = platform::RecordTime::FromDigits(row.first);
  const auto last = platform::RecordTime::FromDigits(row.last);
  m_Periods.Text(MonthCell(month))
      .Date(first)
      .Text(m_Texts.weekdays[Weekday(row.first)])
      .Text(row.id)
      .Text(row.name)
      .Time(first)
      .Time(last)
      .Duration(row.stay)
      .Hundredths(HundredthsOfHours(row.stay))
      .Duration(row.lateNight)
      .Count(row.passages)
      .Text(FlagsText(m_Texts, row.passages, row.stay));
  return m_Periods.EndRow();
}

bool AttendanceSheets::AddTotals(const std::string& month, const AttendanceRow& row) {
  const PersonTotals& totals = row.totals;
  m_Totals.Text(MonthCell(month))
      .Text(row.id)
      .Text(row.name)
      .Count(totals.days)
      .Count(totals.periods)
      .Duration(totals.stay)
      .Hundredths(HundredthsOfHours(totals.stay))
      .Duration(totals.lateNight)
      .Hundredths(HundredthsOfHours(totals.lateNight))
      .Count(totals.flagged);
  // Days are added per person: two people present on the same date count as two. Stays are added
  // in seconds, so the month's hours are worked out from the full sum and not from the rows'
  // hundredths.
  m_MonthSums.days += totals.days;
  m_MonthSums.periods += totals.periods;
  m_MonthSums.stay += totals.stay;
  m_MonthSums.lateNight += totals.lateNight;
  m_MonthSums.flagged += totals.flagged;
  m_bMonthHasTotals = true;
  return m_Totals.EndRow();
}

bool AttendanceSheets::EndMonth(const std::string& month) {
  // Copied and reset before anything can return, so the next month starts from zero even if this
  // row fails.
  const PersonTotals sums = m_MonthSums;
  const bool had = m_bMonthHasTotals;
  m_MonthSums = {};
  m_bMonthHasTotals = false;
  // A month without totals rows gets no row of sums, and a repeated call adds none.
  if (!had) return true;
  // The id stays empty but still takes its cell; without it the word for the total and all the
  // sums would slip one column to the left.
  m_Totals.Text(MonthCell(month))
      .Text("")
      .Text(m_Texts.total)
      .Count(sums.days)
      .Count(sums.periods)
      .Duration(sums.stay)
      .Hundredths(HundredthsOfHours(sums.stay))
      .Duration(sums.lateNight)
      .Hundredths(HundredthsOfHours(sums.lateNight))
      .Count(sums.flagged);
  return m_Totals.EndRow();
}

bool AttendanceSheets::Finish() { return m_Periods.Finish() && m_Totals.Finish(); }

}  // namespace views
