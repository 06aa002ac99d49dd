/*
 * Turns passage times into seconds since 2000 and groups them into periods. PeriodBuilder keeps
 * one period open; as passages arrive newest first, its end stays fixed while its beginning moves
 * back. Add closes it when the id changes or the gap is reached, and the caller must call Finish
 * once more for the last one. The times are plain clock digits, with no time zone or summer time.
 */
#include "views/AttendancePeriods.h"

#include <algorithm>

namespace views {
namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kNightStart = int64_t{22} * 3600;      // of the day before
// Counted from the same midnight as kNightStart, so a night is one unbroken stretch, 79200 to
// 104400, or seven hours.
constexpr int64_t kNightEnd = kDay + int64_t{5} * 3600;  // of the next day
constexpr int64_t kDoubleReading = 60;

// Checks nothing: both places must exist and hold ASCII digits.
int Pair(std::string_view digits, size_t place) {
  return (digits[place] - '0') * 10 + (digits[place + 1] - '0');
}

// Days from 2000-01-01 to the date (the civil calendar's count).
int64_t DaysSince2000(int year, int month, int day) {
  // The year is taken to begin in March, which puts the leap day at its end; January and February
  // belong to the year before.
  year -= month <= 2 ? 1 : 0;
  const int64_t era = year / 400;
  const int64_t yearOfEra = year - era * 400;
  // With March as month 0, the division gives the days before each month: 0, 31, 61 and so on.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 730425;  // 730425: 0000-03-01 to 2000-01-01
}

int64_t Days(std::string_view digits) {
  return DaysSince2000(2000 + Pair(digits, 0), Pair(digits, 2), Pair(digits, 4));
}

}  // namespace

int64_t DigitsSeconds(std::string_view digits) {
  // For example "000102000130" is one day and 90 seconds, 86490.
  return Days(digits) * kDay + int64_t{Pair(digits, 6)} * 3600 + int64_t{Pair(digits, 8)} * 60 +
         Pair(digits, 10);
}

int Weekday(std::string_view digits) {
  // 2000-01-01 was a Saturday.
  return static_cast<int>(((Days(digits) + 6) % 7 + 7) % 7);
}

// The distance between the first of this month and of the next, so leap years need no case of
// their own; December runs to January of the following year.
int DaysInMonth(std::string_view digits) {
  const int year = 2000 + Pair(digits, 0);
  const int month = Pair(digits, 2);
  return static_cast<int>(DaysSince2000(month == 12 ? year + 1 : year, month % 12 + 1, 1) -
                          DaysSince2000(year, month, 1));
}

long long LateNightSeconds(int64_t first, int64_t last) {
  long long night = 0;
  // Each night starts at 22:00 of a day d and ends at 05:00 of d + 1.
  const int64_t lastDay = last >= 0 ? last / kDay : (last - kDay + 1) / kDay;
  // Starts one day early, because a stay beginning at 02:00 lies in the night that began the day
  // before. The division rounds down for negative times too.
  const int64_t firstDay = (first >= 0 ? first / kDay : (first - kDay + 1) / kDay) - 1;
  for (int64_t day = firstDay; day <= lastDay; ++day) {
    // A stay from 21:00 to 06:00 is cut to 22:00 to 05:00 and adds 25200; a night it does not
    // touch ends up with to not after from.
    const int64_t from = std::max(first, day * kDay + kNightStart);
    const int64_t to = std::min(last, day * kDay + kNightEnd);
    if (to > from) night += to - from;
  }
  return night;
}

void PeriodBuilder::Start(std::string_view id, std::string_view name, std::string_view date,
                          int64_t seconds) {
  m_bOpen = true;
  m_Id.assign(id);
  m_Name.assign(name);
  m_Newest.assign(date);
  m_Oldest.assign(date);
  m_NewestSeconds = m_OldestSeconds = seconds;
  m_Passages = 1;
  m_Doubles = 0;
}

bool PeriodBuilder::Add(std::string_view id, std::string_view name, std::string_view date) {
  const int64_t seconds = DigitsSeconds(date);
  // Measured from the oldest passage so far, not the newest, so a period may grow longer than the
  // gap. With six hours, passages 21599 seconds apart join and 21600 apart do not.
  if (m_bOpen && id == m_Id && m_OldestSeconds - seconds < m_GapSeconds) {
    // Walking back in time: the passage after this one is the double reading.
    if (m_OldestSeconds - seconds < kDoubleReading) ++m_Doubles;
    ++m_Passages;
    m_Oldest.assign(date);
    m_OldestSeconds = seconds;
    // Overwritten at each step back, so the name left at the end is that of the earliest passage.
    m_Name.assign(name);
    return true;
  }
  if (!Finish()) return false;
  Start(id, name, date, seconds);
  return true;
}

bool PeriodBuilder::Finish() {
  if (!m_bOpen) return true;
  // Closed before emitting, so another call hands nothing on twice, even after a failure.
  m_bOpen = false;
  Period period;
  // The id and name are views of the builder's own strings, which the next Start overwrites; a
  // receiver that keeps them must copy.
  period.id = m_Id;
  period.name = m_Name;
  period.first = m_Oldest;
  period.last = m_Newest;
  period.stay = m_NewestSeconds - m_OldestSeconds;
  period.lateNight = LateNightSeconds(m_OldestSeconds, m_NewestSeconds);
  // Passages at 08:00:00, 08:00:20 and 17:00:00 give 3 - 1 = 2. The result is at least 1, as the
  // passage that opens a period is never a double.
  period.passages = m_Passages - m_Doubles;
  return m_Emit(period);
}

}  // namespace views
