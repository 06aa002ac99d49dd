/*
 * Puts day rows into a spill file and sums them back into one row per person and day. Create comes
 * first, then the calls of Add, which pack each row into the text fields of a PeopleSpill.
 * ForEachRow reads them back in key order, where Summed unpacks them and merges neighbours that
 * share a key.
 */
#include "views/DaySpill.h"

#include <algorithm>
#include <charconv>

#include "views/AttendanceSpill.h"
#include "views/DaySummary.h"
#include "views/SpillLimits.h"

namespace views {
namespace {

// A person's day as it is summed from its spilled rows.
struct Summed {
  std::string key;  // the spill's, which tells persons and days apart
  std::string id;
  std::string name;
  char16_t firstSeen[12];
  char16_t lastSeen[12];
  long long count = 0;

  void Start(const SpillRow& row) {
    key.assign(row.id);
    id.assign(row.source);
    name.assign(row.name);
    std::copy(row.date.begin(), row.date.end(), firstSeen);
    std::copy(row.date.begin(), row.date.begin() + 6, lastSeen);
    std::copy(row.photo.begin(), row.photo.begin() + 6, lastSeen + 6);
    count = Count(row);
  }
  // The latest record names the person; of two at the same second, the first given.
  void Add(const SpillRow& row) {
    const std::u16string_view first(firstSeen + 6, 6);
    const std::u16string_view last(lastSeen + 6, 6);
    const std::u16string rowFirst(row.date.begin() + 6, row.date.end());
    const std::u16string rowLast(row.photo.begin(), row.photo.begin() + 6);
    // Times of six digits compare as text just as they do as times: "083000" comes before
    // "171500".
    if (rowFirst < first) std::copy(rowFirst.begin(), rowFirst.end(), firstSeen + 6);
    if (rowLast > last) {
      std::copy(rowLast.begin(), rowLast.end(), lastSeen + 6);
      name.assign(row.name);
    }
    count += Count(row);
  }
  static long long Count(const SpillRow& row) {
    long long count = 0;
    std::from_chars(row.photo.data() + 6, row.photo.data() + row.photo.size(), count);
    return count;
  }
};

}  // namespace

bool DaySpill::Create(const std::u16string& jobFolder, const std::u16string& name) {
  m_Spill = std::make_unique<PeopleSpill>(ViewSpillLimits().runBytes);
  return m_Spill->Create(jobFolder, name);
}

bool DaySpill::Add(const DaySpillRow& row) {
  m_Key.assign(row.date);
  AppendIdKey(m_Key, row.id);
  AppendKeyText(m_Key, row.key);
  std::string date(row.date);
  date += row.first;
  // The last time and the count share one field: 171500 and 12 become "17150012", which Summed
  // cuts after the sixth character.
  m_Values.assign(row.last);
  m_Values += std::to_string(row.count);
  return m_Spill->Add({m_Key, row.name, date, m_Values, row.id});
}

bool DaySpill::ForEachRow(const std::function<void(const DayRow&)>& visit) {
  if (!m_Spill->StartReading()) return false;
  Summed day;
  bool started = false;
  auto hand = [&] {
    // The row only refers to the day's id and name, which the next Start overwrites, so a visitor
    // must copy what it keeps.
    visit({platform::RecordTime::FromDigits(day.firstSeen),
           platform::RecordTime::FromDigits(day.lastSeen), day.id, day.name, day.count});
  };
  SpillRow row;
  while (m_Spill->Next(row)) {
    if (started && row.id == day.key) {
      day.Add(row);
      continue;
    }
    if (started) hand();
    day.Start(row);
    started = true;
  }
  // A failed read ends the loop just as the last row does, so it is checked before the day still
  // in hand, which may lack rows, is given out.
  if (m_Spill->ReadFailed()) return false;
  if (started) hand();
  return true;
}

}  // namespace views
