#include "views/DaySummary.h"

#include <algorithm>
#include <string_view>

#include "views/SpillLimits.h"
#include "views/ViewText.h"

namespace views {
namespace {

// The file is written in blocks of about this size.
constexpr size_t kRowBlock = size_t{64} * 1024;

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return !text.empty();
}

// Where a row goes in the file, worked out once per row rather than in
// every comparison of the sort.
struct RowOrder {
  size_t place;             // in the summary's rows, which breaks every tie
  bool digitsOnly;          // such ids come first, by their numbers
  std::string_view number;  // a digit-only id without its leading zeros
};

void AppendDayRow(std::string& out, const DayRow& row) {
  CsvRow(out)
      .Date(row.firstSeen)
      .Field(row.id)
      .Field(row.name)
      .Time(row.firstSeen)
      .Time(row.lastSeen)
      .Number(row.count)
      .End();
}

}  // namespace

void DaySummary::Clear() {
  m_Days.clear();
  m_TodaysPlaces.clear();
  m_Today = {};
  m_Spill.reset();
}

void DaySummary::SpillTo(const std::u16string& jobFolder, const std::u16string& name) {
  m_SpillFolder = jobFolder;
  m_SpillName = name;
}

// The table's rows go to the spill in the order they came, so that of a
// person's rows of one day the first seen still comes first.
bool DaySummary::SpillTable() {
  if (m_Spill == nullptr) {
    m_Spill = std::make_unique<DaySpill>();
    if (!m_Spill->Create(m_SpillFolder, m_SpillName)) return false;
  }
  for (const Day& day : m_Days) {
    std::string digits[3];
    for (int i = 0; i < 6; ++i) {
      digits[0] += static_cast<char>(day.date[i]);
      digits[1] += static_cast<char>(day.first[i]);
      digits[2] += static_cast<char>(day.last[i]);
    }
    if (!m_Spill->Add({digits[0], day.id, day.key, day.name, digits[1], digits[2], day.count})) {
      return false;
    }
  }
  m_Days.clear();
  m_TodaysPlaces.clear();
  return true;
}

bool DaySummary::Add(const ViewRecord& record) {
  if (!m_SpillFolder.empty() && m_Days.size() >= ViewSpillLimits().tableEntries && !SpillTable()) {
    m_nError = m_Spill->Error();
    return false;
  }
  Digits date;
  Digits time;
  const char16_t* digits = record.time.Digits();
  std::copy(digits, digits + 6, date.begin());
  std::copy(digits + 6, digits + 12, time.begin());
  if (date != m_Today) {
    m_Today = date;
    m_TodaysPlaces.clear();
  }
  const auto [place, added] = m_TodaysPlaces.try_emplace(PersonKey(record), m_Days.size());
  if (added) {
    m_Days.push_back({date, record.id, record.idBytes, record.name, time, time, 1});
    return true;
  }
  Day& day = m_Days[place->second];
  if (time < day.first) day.first = time;
  // The latest record names the person; of two at the same second, the first given.
  if (time > day.last) {
    day.last = time;
    day.name = record.name;
  }
  ++day.count;
  return true;
}

std::string DaySummary::Text(const ViewTexts& texts) {
  std::string out =
      CsvHead({texts.date, texts.id, texts.name, texts.firstTime, texts.lastTime, texts.records});
  ForEachRow([&](const DayRow& row) { AppendDayRow(out, row); });
  return out;
}

bool DaySummary::Write(platform::BinaryWriter& file, const ViewTexts& texts) {
  std::string out =
      CsvHead({texts.date, texts.id, texts.name, texts.firstTime, texts.lastTime, texts.records});
  bool written = true;
  const bool read = ForEachRow([&](const DayRow& row) {
    AppendDayRow(out, row);
    if (out.size() < kRowBlock) return;
    written = written && file.Write(out);
    out.clear();
  });
  return read && written && file.Write(out);
}

bool DaySummary::ForEachRow(const std::function<void(const DayRow&)>& visit) {
  if (m_Spill == nullptr) {
    VisitTable(visit);
    return true;
  }
  const bool read = SpillTable() && m_Spill->ForEachRow(visit);
  if (!read) m_nError = m_Spill->Error();
  return read;
}

void DaySummary::VisitTable(const std::function<void(const DayRow&)>& visit) const {
  // By date, then id: ids of digits only first, by number (leading zeros
  // ignored, the text breaking a tie), the others by their bytes. A day
  // that came back later has a second row for a person; the rows' order of
  // arrival keeps the merge below the same on every run.
  std::vector<RowOrder> order;
  order.reserve(m_Days.size());
  for (size_t i = 0; i < m_Days.size(); ++i) {
    const std::string_view id = m_Days[i].id;
    const bool digitsOnly = AllDigits(id);
    order.push_back({i, digitsOnly,
                     digitsOnly ? id.substr(std::min(id.find_first_not_of('0'), id.size()))
                                : std::string_view()});
  }
  std::sort(order.begin(), order.end(), [&](const RowOrder& a, const RowOrder& b) {
    const Day& x = m_Days[a.place];
    const Day& y = m_Days[b.place];
    if (x.date != y.date) return x.date < y.date;
    if (a.digitsOnly != b.digitsOnly) return a.digitsOnly;
    if (a.number.size() != b.number.size()) return a.number.size() < b.number.size();
    if (a.number != b.number) return a.number < b.number;
    if (x.id != y.id) return x.id < y.id;
    if (x.key != y.key) return x.key < y.key;
    return a.place < b.place;
  });

  for (size_t i = 0; i < order.size();) {
    const Day& day = m_Days[order[i].place];
    Digits first = day.first;
    Digits last = day.last;
    const std::string* name = &day.name;
    long long count = day.count;
    for (++i; i < order.size(); ++i) {
      const Day& more = m_Days[order[i].place];
      if (more.date != day.date || more.id != day.id || more.key != day.key) break;
      first = std::min(first, more.first);
      if (more.last > last) {
        last = more.last;
        name = &more.name;
      }
      count += more.count;
    }
    // Dates and times as the month file writes them, from twelve digits.
    char16_t firstSeen[12];
    char16_t lastSeen[12];
    std::copy(day.date.begin(), day.date.end(), firstSeen);
    std::copy(first.begin(), first.end(), firstSeen + 6);
    std::copy(day.date.begin(), day.date.end(), lastSeen);
    std::copy(last.begin(), last.end(), lastSeen + 6);
    visit({platform::RecordTime::FromDigits(firstSeen), platform::RecordTime::FromDigits(lastSeen),
           day.id, *name, count});
  }
}

}  // namespace views
