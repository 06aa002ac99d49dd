#include "views/DaySummary.h"

#include <algorithm>
#include <string_view>

#include "views/ViewText.h"

namespace views {
namespace {

bool AllDigits(const std::string& text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return !text.empty();
}

// Ids of digits only come first, by their numbers (leading zeros ignored,
// the text breaking a tie); the others follow by their bytes.
bool IdBefore(const std::string& a, const std::string& b) {
  const bool digitsA = AllDigits(a);
  const bool digitsB = AllDigits(b);
  if (digitsA != digitsB) return digitsA;
  if (digitsA) {
    const std::string_view x =
        std::string_view(a).substr(std::min(a.find_first_not_of('0'), a.size()));
    const std::string_view y =
        std::string_view(b).substr(std::min(b.find_first_not_of('0'), b.size()));
    if (x.size() != y.size()) return x.size() < y.size();
    if (x != y) return x < y;
  }
  return a < b;
}

}  // namespace

void DaySummary::Clear() {
  m_Days.clear();
  m_TodaysPlaces.clear();
  m_Today = {};
}

namespace {

// Folds b, of the same person and day, into a.
template <class Day>
void Merge(Day& a, const Day& b) {
  if (b.first < a.first) a.first = b.first;
  // The latest record names the person; of two at the same second, the first given.
  if (b.last > a.last) {
    a.last = b.last;
    a.name = b.name;
  }
  a.count += b.count;
}

}  // namespace

void DaySummary::Add(const ViewRecord& record) {
  Digits date;
  Digits time;
  std::copy(record.date, record.date + 6, date.begin());
  std::copy(record.date + 6, record.date + 12, time.begin());
  if (date != m_Today) {
    m_Today = date;
    m_TodaysPlaces.clear();
  }
  const auto [place, added] = m_TodaysPlaces.try_emplace(record.id, m_Days.size());
  if (added) {
    m_Days.push_back({date, record.id, record.name, time, time, 1});
  } else {
    Merge(m_Days[place->second], Day{date, {}, record.name, time, time, 1});
  }
}

std::string DaySummary::Text(const ViewTexts& texts) const {
  std::string out(kUtf8Bom);
  bool first = true;
  for (const std::string* head :
       {&texts.date, &texts.id, &texts.name, &texts.firstTime, &texts.lastTime, &texts.records}) {
    if (!first) out += ',';
    first = false;
    AppendCsvField(out, *head);
  }
  EndCsvRow(out);
  std::vector<Day> days = m_Days;
  std::sort(days.begin(), days.end(), [](const Day& a, const Day& b) {
    if (a.date != b.date) return a.date < b.date;
    return IdBefore(a.id, b.id);
  });
  for (size_t i = 0; i < days.size();) {
    Day day = days[i];
    for (++i; i < days.size() && days[i].date == day.date && days[i].id == day.id; ++i) {
      Merge(day, days[i]);
    }
    // Dates and times as the month file writes them.
    char16_t digits[12];
    std::copy(day.date.begin(), day.date.end(), digits);
    std::copy(day.first.begin(), day.first.end(), digits + 6);
    AppendDate(out, digits);
    out += ',';
    AppendCsvField(out, day.id);
    out += ',';
    AppendCsvField(out, day.name);
    out += ',';
    AppendTime(out, digits);
    out += ',';
    std::copy(day.last.begin(), day.last.end(), digits + 6);
    AppendTime(out, digits);
    out += ',';
    out += std::to_string(day.count);
    EndCsvRow(out);
  }
  return out;
}

}  // namespace views
