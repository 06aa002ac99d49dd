/*
 * Gathers records into one summary per person while holding only a bounded table in memory. Add()
 * updates the table and sends it whole to the first spill when it is full; StartReading() sends
 * what is left, and Next() joins a person's partial rows by reading one row ahead. AddToIndex()
 * and NextIndexed() then carry the joined summaries through a second spill, which exists only once
 * StartReading() has created it. Both spills pack their figures into the row's photo field. The
 * code relies on records coming newest first.
 */
#include "views/PeopleSummaries.h"

#include <charconv>

#include "views/AttendanceSpill.h"
#include "views/PersonFileName.h"
#include "views/SpillLimits.h"

namespace views {
namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr size_t kDigits = 12;

// oldest, the count, ';', then each month as YYMM and eight hex digits.
void AppendSummaryValues(std::string& out, const PersonSummary& person) {
  // Assigning drops the previous person's values, as SpillTable() reuses one buffer.
  out = person.oldest.DigitsText();
  out += std::to_string(person.count);
  out += ';';
  for (const auto& [month, bits] : person.months) {
    out += month.Digits();
    // Eight digits whatever the value, so each month takes twelve characters and needs no
    // separator: days 1 and 31 give 40000001.
    for (int shift = 28; shift >= 0; shift -= 4) out += kHex[(bits >> shift) & 0xF];
  }
}

// Sets count from the digits after the twelve of oldest; returns the rest
// after the ';'.
std::string_view TakeOldestAndCount(std::string_view values, PersonSummary& person) {
  person.oldest = platform::RecordTime::FromDigits(values.substr(0, kDigits));
  values.remove_prefix(kDigits);
  const size_t end = values.find(';');
  person.count = 0;
  // The count has no fixed length, so ';' ends it: "42;" gives 42. Without a ';' the end is
  // clamped to the text and the rest is empty.
  std::from_chars(values.data(), values.data() + std::min(end, values.size()), person.count);
  return end == std::string_view::npos ? std::string_view() : values.substr(end + 1);
}

// Reads entries of four month digits and eight hex digits until fewer than twelve characters are
// left; months is emptied first, so a reused summary keeps nothing old.
void ParseMonths(std::string_view text,
                 std::vector<std::pair<platform::MonthKey, uint32_t>>& months) {
  months.clear();
  for (; text.size() >= 12; text.remove_prefix(12)) {
    uint32_t bits = 0;
    std::from_chars(text.data() + 4, text.data() + 12, bits, 16);
    months.emplace_back(platform::MonthKey::FromDigits(text.data()), bits);
  }
}

// The person's fields that do not depend on the records: from a spilled row.
void StartFromRow(const SpillRow& row, PersonSummary& person) {
  person.id.assign(row.source);
  // The key is the id's bytes; kept apart only when they are not its text.
  if (row.id == row.source) {
    person.key.clear();
  } else {
    person.key.assign(row.id);
  }
  person.name.assign(row.name);
  // The row's date is the newest time; count, oldest and months come from its photo field instead.
  person.newest = platform::RecordTime::FromDigits(row.date);
  person.file = PersonFileName(person.id, person.key);
}

// A later partial summary of the same person, of older records.
void Join(PersonSummary& person, const SpillRow& row) {
  PersonSummary more;
  ParseMonths(TakeOldestAndCount(row.photo, more), more.months);
  person.count += more.count;
  // The later part is older, so its oldest replaces the one so far, while name and newest stay
  // those of the first part.
  person.oldest = more.oldest;
  auto month = more.months.begin();
  // A spill can fall in the middle of a month, which then ends one part and begins the next. Its
  // day bits are merged, so that the month is listed once: day 20 (bit 19) and day 3 (bit 2) end
  // in one mask.
  if (month != more.months.end() && !person.months.empty() &&
      person.months.back().first == month->first) {
    person.months.back().second |= month->second;
    ++month;
  }
  person.months.insert(person.months.end(), month, more.months.end());
}

}  // namespace

PeopleSummaries::PeopleSummaries()
    : m_Spill(ViewSpillLimits().runBytes), m_Index(ViewSpillLimits().runBytes) {}

bool PeopleSummaries::Create(const std::u16string& jobFolder) {
  m_Folder = jobFolder;
  return m_Spill.Create(jobFolder, kSummarySpillName);
}

PersonSummary* PeopleSummaries::Add(const std::string& personKey, const std::string& id,
                                    const std::string& idBytes, const std::string& name,
                                    platform::RecordTime time) {
  auto place = m_Table.find(personKey);
  if (place == m_Table.end()) {
    // Only a new person can make the table spill; one already in it is updated even when it is
    // full. Spilling clears the table, so the place is looked up afresh afterwards.
    if (m_Table.size() >= ViewSpillLimits().tableEntries && !SpillTable()) return nullptr;
    place = m_Table.try_emplace(personKey).first;
    PersonSummary& person = place->second;
    person.id = id;
    person.key = idBytes;
    person.name = name;
    person.file = PersonFileName(id, idBytes);
    person.newest = time;
  }
  PersonSummary& person = place->second;
  ++person.count;
  // Overwritten by each record, whereas newest is set only by the person's first one in this
  // table.
  person.oldest = time;
  const platform::MonthKey month = time.Month();
  // Comparing with the last month is enough, since records of one month come together.
  if (person.months.empty() || person.months.back().first != month) {
    person.months.emplace_back(month, 0);
  }
  const int day = time.Day();
  // The check keeps the shift within 0 to 30. A record with another day still counts, but marks no
  // day.
  if (day >= 1 && day <= 31) person.months.back().second |= uint32_t{1} << (day - 1);
  return &person;
}

bool PeopleSummaries::SpillTable() {
  for (const auto& [personKey, person] : m_Table) {
    AppendSummaryValues(m_Values, person);
    if (!m_Spill.Add({personKey, person.name, person.newest.DigitsText(), m_Values, person.id})) {
      return false;
    }
  }
  m_Table.clear();
  return true;
}

bool PeopleSummaries::StartReading() {
  if (!SpillTable()) return false;
  // The table's room goes back before the merge's buffers come.
  std::unordered_map<std::string, PersonSummary>().swap(m_Table);
  if (!m_Spill.StartReading() || !m_Index.Create(m_Folder, kIndexSpillName)) return false;
  // Next() expects the first row to be waiting in m_Ahead.
  m_bAhead = m_Spill.Next(m_Ahead);
  return !m_Spill.ReadFailed();
}

bool PeopleSummaries::Next(PersonSummary& person) {
  // False at the end as well as after a failed read; ReadFailed() tells them apart.
  if (!m_bAhead) return false;
  StartFromRow(m_Ahead, person);
  ParseMonths(TakeOldestAndCount(m_Ahead.photo, person), person.months);
  // The key is copied: the row's views end with the next one.
  m_Key.assign(m_Ahead.id);
  while ((m_bAhead = m_Spill.Next(m_Ahead)) && m_Ahead.id == m_Key) Join(person, m_Ahead);
  return !m_Spill.ReadFailed();
}

bool PeopleSummaries::AddToIndex(const PersonSummary& person) {
  m_Key.clear();
  // Id first, then its bytes, so ids that read alike but differ in bytes still get different keys.
  AppendKeyText(m_Key, person.id);
  AppendKeyText(m_Key, person.key);
  m_Values = person.oldest.DigitsText();
  m_Values += std::to_string(person.count);
  m_Values += ';';
  // The person's key stands where a summary row has its months, which the index does without.
  m_Values += person.key;
  return m_Index.Add({m_Key, person.name, person.newest.DigitsText(), m_Values, person.id});
}

bool PeopleSummaries::StartIndex() { return m_Index.StartReading(); }

bool PeopleSummaries::NextIndexed(PersonSummary& person) {
  SpillRow row;
  if (!m_Index.Next(row)) return false;
  person.id.assign(row.source);
  // All after the first ';' is the key, so a ';' within the key itself does no harm.
  person.key.assign(TakeOldestAndCount(row.photo, person));
  person.name.assign(row.name);
  person.newest = platform::RecordTime::FromDigits(row.date);
  person.file = PersonFileName(person.id, person.key);
  person.months.clear();
  return true;
}

void PeopleSummaries::Remove() {
  m_Spill.Remove();
  m_Index.Remove();
}

}  // namespace views
