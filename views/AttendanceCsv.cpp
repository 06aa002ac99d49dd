/*
 * Builds the text of the two CSV files, a head and then a row at a time, appended to the caller's
 * string. Durations are in seconds and must not be negative, since digits are made by adding to
 * '0'. A row's fields must keep the order of its head.
 */
#include "views/AttendanceCsv.h"

#include "views/PeoplePages.h"
#include "views/ViewText.h"

namespace views {

// 3959 seconds give 1:05: the 59 seconds over are dropped and the minutes keep two digits.
std::string ClockText(long long seconds) {
  const long long minutes = (seconds % 3600) / 60;
  std::string text = std::to_string(seconds / 3600);
  text += ':';
  text += static_cast<char>('0' + minutes / 10);
  text += static_cast<char>('0' + minutes % 10);
  return text;
}

// A hundredth of an hour is 36 seconds, so 17 seconds give 0 and 18 give 1.
long long HundredthsOfHours(long long seconds) { return (seconds * 100 + 1800) / 3600; }

std::string HoursText(long long seconds) {
  const long long hundredths = HundredthsOfHours(seconds);
  std::string text = std::to_string(hundredths / 100);
  text += '.';
  text += static_cast<char>('0' + hundredths % 100 / 10);
  text += static_cast<char>('0' + hundredths % 10);
  return text;
}

// Skips the date half: 250131220500 gives 22:05:00.
std::string TimeOfDigits(std::string_view digits) {
  std::string text;
  for (size_t place = 6; place < 12; place += 2) {
    if (place > 6) text += ':';
    text.append(digits.substr(place, 2));
  }
  return text;
}

std::string FlagsText(const ViewTexts& texts, long long passages, long long stay) {
  std::string text;
  if (passages == 1) text = texts.onePassage;
  // A stay of exactly the limit is not flagged.
  if (stay > kLongStaySeconds) {
    if (!text.empty()) text += ';';
    text += texts.over16Hours;
  }
  return text;
}

std::string AttendanceCsvHead(const ViewTexts& texts) {
  return CsvHead({texts.date, texts.weekday, texts.id, texts.name, texts.firstPassage,
                  texts.lastPassage, texts.stay, texts.stayHours, texts.lateNight, texts.passages,
                  texts.flags});
}

void AppendAttendanceCsvRow(std::string& out, const ViewTexts& texts, const AttendanceRow& row) {
  // Date and weekday are those of the first passage, so a shift from 22:00 to 06:00 stands under
  // the day it began.
  CsvRow(out)
      .Field(DateText(row.first))
      .Field(texts.weekdays[Weekday(row.first)])
      .Field(row.id)
      .Field(row.name)
      .Field(TimeOfDigits(row.first))
      .Field(TimeOfDigits(row.last))
      .Field(ClockText(row.stay))
      .Field(HoursText(row.stay))
      .Field(ClockText(row.lateNight))
      .Number(row.passages)
      .Field(FlagsText(texts, row.passages, row.stay))
      .End();
}

std::string TotalsCsvHead(const ViewTexts& texts) {
  return CsvHead({texts.id, texts.name, texts.daysWorked, texts.periods, texts.stay,
                  texts.stayHours, texts.lateNight, texts.lateNightHours, texts.flaggedPeriods});
}

void AppendTotalsCsvRow(std::string& out, const AttendanceRow& row) {
  const PersonTotals& totals = row.totals;
  // Hours are rounded from the month's seconds, so they can differ from the sum of the rounded
  // rows: three stays of 17 seconds show 0.00 each but 0.01 together.
  CsvRow(out)
      .Field(row.id)
      .Field(row.name)
      .Number(totals.days)
      .Number(totals.periods)
      .Field(ClockText(totals.stay))
      .Field(HoursText(totals.stay))
      .Field(ClockText(totals.lateNight))
      .Field(HoursText(totals.lateNight))
      .Number(totals.flagged)
      .End();
}

}  // namespace views
