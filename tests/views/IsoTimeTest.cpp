// The index's time of the conversion: local time with its offset, whole and
// half hours, east and west of UTC.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "views/IsoTime.h"

namespace {

// Sets the time zone, or removes TZ for null.
void SetZone(const char* zone) {
#ifdef _WIN32
  _putenv_s("TZ", zone != nullptr ? zone : "");
  _tzset();
#else
  if (zone != nullptr) {
    setenv("TZ", zone, 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
#endif
}

TEST(IsoLocalTime, ShowsTheLocalTimeAndItsOffset) {
  const char* before = std::getenv("TZ");
  const std::string saved = before != nullptr ? before : "";
  // POSIX zone texts, which need no time zone database.
  const std::pair<const char*, const char*> cases[] = {
      {"UTC0", "2013-05-21T05:30:00+00:00"},     {"JST-9", "2013-05-21T14:30:00+09:00"},
      {"IST-5:30", "2013-05-21T11:00:00+05:30"}, {"NST3:30", "2013-05-21T02:00:00-03:30"},
      {"HST10", "2013-05-20T19:30:00-10:00"},
  };
  for (const auto& [zone, expected] : cases) {
    SetZone(zone);
    EXPECT_EQ(views::IsoLocalTime(1369114200), expected) << zone;  // 2013-05-21 05:30 UTC
  }
  SetZone(before != nullptr ? saved.c_str() : nullptr);
}

}  // namespace
