// 20YYMM-days.csv: one row per person and day (date, id, name, first and
// last time, number of records), sorted by date, then id; ids of digits
// only sort by their numbers ("7" before "10") ahead of all others. A
// person is an id's bytes (PersonKey), so ids that read alike are rows of
// their own, in the order of their bytes; the name is the one of that day's
// latest record.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/FileWriter.h"
#include "platform/RecordTime.h"
#include "views/DaySpill.h"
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
  // Once its table is full, the summary sends its rows to a spill file of
  // that name in jobFolder (DaySpill), so memory stays bounded however many
  // people a month has; without a folder every row stays in memory.
  void SpillTo(const std::u16string& jobFolder, const std::u16string& name);
  // Records may come in any order; the month step gives each day's together.
  // False when the spill could not be written.
  bool Add(const ViewRecord& record);
  // The whole file: byte-order mark, header row and one row per person and day.
  std::string Text(const ViewTexts& texts);
  // The same, written to file a block at a time.
  bool Write(platform::BinaryWriter& file, const ViewTexts& texts);
  // The rows of Text() in its order, for other forms of the summary; false
  // when the spill failed.
  bool ForEachRow(const std::function<void(const DayRow&)>& visit);
  // Ends the month: the rows and the spill go.
  void Clear();
  // The system's error code of a spill that failed; 0 otherwise.
  int Error() const { return m_nError; }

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

  bool SpillTable();
  void VisitTable(const std::function<void(const DayRow&)>& visit) const;
  std::u16string m_SpillFolder;
  std::u16string m_SpillName;
  std::unique_ptr<DaySpill> m_Spill;  // once the table overflowed this month
  int m_nError = 0;
};

}  // namespace views
