// 20YYMM-days.csv: one row per person and day (date, id, name, first and
// last time, number of records), sorted by date, then id; ids of digits
// only sort by their numbers ("7" before "10") ahead of all others. A
// person is an id's bytes (PersonKey), so ids that read alike are rows of
// their own, in the order of their bytes; the name is the one of that day's
// latest record.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/RecordTime.h"
#include "views/ViewRecord.h"

namespace views {

// One row of the summary as the file gives it.
struct DayRow {
  platform::RecordTime firstSeen;  // the day and the first time
  platform::RecordTime lastSeen;   // the day and the last time
  const std::string& id;
  const std::string& name;
  long long count;
};

class DaySummary {
 public:
  // Records may come in any order; the month step gives each day's together.
  void Add(const ViewRecord& record);
  // The whole file: byte-order mark, header row and one row per person and day.
  std::string Text(const ViewTexts& texts) const;
  // The rows of Text() in its order, for other forms of the summary.
  void ForEachRow(const std::function<void(const DayRow&)>& visit) const;
  void Clear();

 private:
  using Digits = std::array<char16_t, 6>;
  struct Day {
    Digits date;  // YYMMDD
    std::string id;
    std::string key;  // the id's bytes when they are not its text; else empty
    std::string name;
    Digits first;  // hhmmss
    Digits last;   // hhmmss, also the time the name was taken from
    long long count = 0;
  };
  // Only the current day's persons are looked up, so the table stays small;
  // a day that comes back later gets rows of its own, merged when the file
  // is made.
  std::vector<Day> m_Days;
  Digits m_Today{};
  std::unordered_map<std::string, size_t> m_TodaysPlaces;  // PersonKey to its place in m_Days
};

}  // namespace views
