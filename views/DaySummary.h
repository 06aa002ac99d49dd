// 20YYMM-days.csv: one row per person and day (date, id, name, first and
// last time, number of records), sorted by date, then id; ids of digits
// only sort by their numbers ("7" before "10") ahead of all others. A person is an id; the name
// is the one of that day's latest record.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "views/ViewRecord.h"

namespace views {

class DaySummary {
 public:
  // Records may come in any order.
  void Add(const ViewRecord& record);
  // The whole file: byte-order mark, header row and one row per person and day.
  std::string Text(const ViewTexts& texts) const;
  void Clear() { m_Days.clear(); }
  bool Empty() const { return m_Days.empty(); }

 private:
  struct Day {
    std::string name;
    std::string latestName;  // the record time the name was taken from
    std::string first;       // hhmmss
    std::string last;        // hhmmss
    long long count = 0;
  };
  using Key = std::pair<std::string, std::string>;  // date digits YYMMDD, id
  struct KeyOrder {
    bool operator()(const Key& a, const Key& b) const;
  };
  std::map<Key, Day, KeyOrder> m_Days;
};

}  // namespace views
