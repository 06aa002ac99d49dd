/*
 * Packs each row into a spill record and unpacks it again. The key is YYMM, a kind letter and then
 * the order within that kind, so a month gives its CSV periods, notes, page periods and totals in
 * turn, as the letters sort. The numbers travel as text in the record's photo field. What Next
 * takes out must match, in order, what the Add methods put in.
 */
#include "views/AttendanceSpill.h"

#include <charconv>

namespace views {
namespace {

constexpr size_t kKindPlace = 4;  // after YYMM

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  // An empty id does not count as a number, so it sorts among the other texts.
  return !text.empty();
}

// Every number is followed by a comma, the last one too: 3600, 0 and 2 become "3600,0,2,".
void AppendNumbers(std::string& out, std::initializer_list<long long> numbers) {
  for (long long number : numbers) {
    out += std::to_string(number);
    out += ',';
  }
}

// The next number of a list AppendNumbers made; text moves past it.
long long TakeNumber(std::string_view& text) {
  long long number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  const size_t used = static_cast<size_t>(end - text.data());
  // Steps over the comma as well, unless the text has ended: "3600,0,2," gives 3600 and leaves
  // "0,2,".
  text.remove_prefix(used < text.size() ? used + 1 : used);
  return error == std::errc() ? number : 0;
}

}  // namespace

void AppendKeyText(std::string& key, std::string_view text) {
  for (char c : text) {
    key += c;
    if (c == '\0') key += '\1';
  }
  // The end mark is lower than an escaped NUL and than any other byte that can follow, so a text
  // sorts before its own extensions whatever the key holds next.
  key.append(2, '\0');
}

void PersonTotals::Add(const Period& period, bool newDay) {
  days += newDay ? 1 : 0;
  ++periods;
  stay += period.stay;
  lateNight += period.lateNight;
  flagged += period.Flagged() ? 1 : 0;
}

void AppendIdKey(std::string& key, std::string_view id) {
  if (AllDigits(id)) {
    // An id of zeros only has no other digit to find; the minimum then leaves an empty number of
    // length 0, which sorts before all the others.
    const std::string_view number = id.substr(std::min(id.find_first_not_of('0'), id.size()));
    char length[16];
    const auto end = std::to_chars(length, length + sizeof length, number.size()).ptr;
    key += '0';
    // Bytes compare from the left, so the length of the number goes ahead of it, and the length of
    // that length ahead of both. Id 9 gives "0119" and 10 gives "01210", in the right order.
    key += static_cast<char>('0' + (end - length));  // so 9 comes before 10
    key.append(length, end);
    key += number;
  } else {
    key += '1';
  }
  // The full id follows the number, so "007" and "7" get different keys.
  AppendKeyText(key, id);
}

bool AttendanceSpill::Create(const std::u16string& jobFolder) {
  return m_Spill.Create(jobFolder, kAttendanceSpillName);
}

bool AttendanceSpill::AddPeriod(const Period& period) {
  const std::string_view first = period.first;
  // The last passage goes first at its fixed twelve digits, so Next can cut it off without a
  // separator.
  m_Values.assign(period.last);
  AppendNumbers(m_Values, {period.stay, period.lateNight, period.passages});
  // The two records differ only in their key. If the second cannot be added, the first is already
  // in the spill.
  for (const AttendanceKind kind : {AttendanceKind::kCsv, AttendanceKind::kPage}) {
    m_Key.assign(first.substr(0, 4));
    m_Key += static_cast<char>(kind);
    if (kind == AttendanceKind::kCsv) {
      m_Key += first.substr(0, 6);
      AppendIdKey(m_Key, period.id);
    } else {
      AppendIdKey(m_Key, period.id);
      m_Key += first.substr(0, 6);
    }
    // The time of day comes last, which puts several periods of one person and day in ascending
    // order, although PeriodBuilder hands them on newest first.
    m_Key += first.substr(6, 6);
    if (!m_Spill.Add({m_Key, period.name, first, m_Values, period.id})) return false;
  }
  return true;
}

bool AttendanceSpill::AddTotals(std::string_view month, std::string_view id, std::string_view name,
                                std::string_view first, const PersonTotals& totals) {
  m_Key.assign(month);
  m_Key += static_cast<char>(AttendanceKind::kTotals);
  AppendIdKey(m_Key, id);
  m_Values.clear();
  AppendNumbers(m_Values,
                {totals.days, totals.periods, totals.stay, totals.lateNight, totals.flagged});
  return m_Spill.Add({m_Key, name, first, m_Values, id});
}

// The letter N sorts before P, so notes are read back ahead of the month's page rows.
bool AttendanceSpill::AddNote(std::string_view month, std::string_view id, std::string_view name) {
  m_Key.assign(month);
  m_Key += static_cast<char>(AttendanceKind::kNote);
  AppendIdKey(m_Key, id);
  // No times: the digits and numbers only keep the row's form.
  return m_Spill.Add({m_Key, name, "000000000000",
                      "000000000000"
                      "0,0,0,",
                      id});
}

bool AttendanceSpill::Next(AttendanceRow& row) {
  SpillRow spilled;
  if (!m_Spill.Next(spilled)) return false;
  row.month = spilled.id.substr(0, 4);
  // The letter sits at a fixed place because every key begins with four digits of month.
  row.kind = static_cast<AttendanceKind>(spilled.id[kKindPlace]);
  row.id = spilled.source;
  row.name = spilled.name;
  row.first = spilled.date;
  std::string_view values = spilled.photo;
  if (row.kind == AttendanceKind::kTotals) {
    // Only the last passage is emptied: stay, lateNight and passages keep whatever the row held
    // before, so read them only for the other kinds.
    row.last = {};
    row.totals.days = TakeNumber(values);
    row.totals.periods = TakeNumber(values);
    row.totals.stay = TakeNumber(values);
    row.totals.lateNight = TakeNumber(values);
    row.totals.flagged = TakeNumber(values);
    return true;
  }
  // AddPeriod and AddNote both begin their values with twelve digits, so this cut always fits
  // their rows.
  row.last = values.substr(0, 12);
  values.remove_prefix(12);
  row.stay = TakeNumber(values);
  row.lateNight = TakeNumber(values);
  row.passages = TakeNumber(values);
  return true;
}

}  // namespace views
