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

bool DaySummary::KeyOrder::operator()(const Key& a, const Key& b) const {
  if (a.first != b.first) return a.first < b.first;
  return IdBefore(a.second, b.second);
}

void DaySummary::Add(const ViewRecord& record) {
  const std::string day(record.date, record.date + 6);
  const std::string time(record.date + 6, record.date + 12);
  auto [it, added] = m_Days.try_emplace({day, record.id});
  Day& entry = it->second;
  if (added) {
    entry.name = record.name;
    entry.latestName = entry.first = entry.last = time;
  } else {
    if (time < entry.first) entry.first = time;
    if (time > entry.last) entry.last = time;
    if (time > entry.latestName) {
      entry.name = record.name;
      entry.latestName = time;
    }
  }
  ++entry.count;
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
  for (const auto& [key, day] : m_Days) {
    // Dates and times as the month file writes them.
    const std::u16string firstDigits(key.first.begin(), key.first.end());
    std::u16string digits = firstDigits + std::u16string(day.first.begin(), day.first.end());
    AppendCsvField(out, DateText(digits.c_str()));
    out += ',';
    AppendCsvField(out, key.second);
    out += ',';
    AppendCsvField(out, day.name);
    out += ',';
    AppendCsvField(out, TimeText(digits.c_str()));
    out += ',';
    digits = firstDigits + std::u16string(day.last.begin(), day.last.end());
    AppendCsvField(out, TimeText(digits.c_str()));
    out += ',';
    AppendCsvField(out, std::to_string(day.count));
    EndCsvRow(out);
  }
  return out;
}

}  // namespace views
