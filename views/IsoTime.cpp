/*
 * Turns a moment into local time text with its offset from UTC. The C library breaks the moment
 * down into local fields, and DaysFromCivil counts those fields back into seconds as if they were
 * UTC. The difference between the two counts is the offset.
 */
#include "views/IsoTime.h"

#include <cstdio>
#include <ctime>

namespace views {
namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
  // Years are counted from March, so a leap day is the last day of its year and shifts no other
  // month.
  year -= month <= 2 ? 1 : 0;
  // Division truncates towards zero; the 399 makes negative years round down, so that yearOfEra
  // stays within 0 to 399.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

}  // namespace

std::string IsoLocalTime(int64_t secondsSince1970) {
  const auto moment = static_cast<std::time_t>(secondsSince1970);
  std::tm local{};
#ifdef _WIN32
  // The Windows function takes its arguments the other way round and returns an error number. A
  // failure gives an empty string on either system.
  if (localtime_s(&local, &moment) != 0) return {};
#else
  if (localtime_r(&moment, &local) == nullptr) return {};
#endif
  // The offset is what the local clock shows minus UTC, which holds on
  // every system without tm_gmtoff.
  const int64_t shown = DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                      static_cast<unsigned>(local.tm_mday)) *
                            86400 +
                        int64_t{local.tm_hour} * 3600 + int64_t{local.tm_min} * 60 + local.tm_sec;
  // At +09:00 the shown time is 32400 seconds ahead, giving 540 minutes, printed as 09:00.
  const int64_t offsetMinutes = (shown - secondsSince1970) / 60;
  const int64_t absolute = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                offsetMinutes < 0 ? '-' : '+', static_cast<int>(absolute / 60),
                static_cast<int>(absolute % 60));
  return text;
}

}  // namespace views
