// 20YYMM-attendance.csv (a row per person and period, by date, then id,
// then first passage) and 20YYMM-totals.csv (a row per person with a
// period in the month, by id), and the forms of times and durations the
// attendance book shares: h:mm with the seconds dropped, hours to two
// places rounded half up.
#pragma once

#include <string>
#include <string_view>

#include "views/AttendanceSpill.h"
#include "views/ViewRecord.h"

namespace views {

inline constexpr char16_t kAttendanceCsvSuffix[] = u"-attendance.csv";
inline constexpr char16_t kTotalsCsvSuffix[] = u"-totals.csv";

// 176:30 for 176 hours and 30 minutes; hours may exceed 24.
std::string ClockText(long long seconds);
// The hours in hundredths, rounded half up.
long long HundredthsOfHours(long long seconds);
// 8.25 for 8 hours 15 minutes.
std::string HoursText(long long seconds);
// "hh:mm:ss" and "20YY-MM-DD" of twelve digits.
std::string TimeOfDigits(std::string_view digits);
// The flags' words, ';' between them, empty when none.
std::string FlagsText(const ViewTexts& texts, long long passages, long long stay);

std::string AttendanceCsvHead(const ViewTexts& texts);
void AppendAttendanceCsvRow(std::string& out, const ViewTexts& texts, const AttendanceRow& row);
std::string TotalsCsvHead(const ViewTexts& texts);
void AppendTotalsCsvRow(std::string& out, const AttendanceRow& row);

}  // namespace views
