// The attendance book's rows on their way to the files: each period twice
// (once in the CSV's order, by date, then id, then first passage; once in
// the page's, by person, then date) and each person's totals for a month,
// all in one spill whose sort key begins with the month, so the files of
// one month come out together, one after another.
#pragma once

#include <string>
#include <string_view>

#include "views/AttendancePeriods.h"
#include "views/PeopleSpill.h"

namespace views {

inline constexpr char16_t kAttendanceSpillName[] = u"attendance.spill";
inline constexpr char16_t kPassageSpillName[] = u"passages.spill";

// kNote: a person with passages in the month but no period begun in it,
// whose people page links here all the same.
enum class AttendanceKind : char { kCsv = 'A', kNote = 'N', kPage = 'P', kTotals = 'T' };

// One person's sums over a month's periods.
struct PersonTotals {
  long long days = 0;  // dates with a period
  long long periods = 0;
  long long stay = 0;
  long long lateNight = 0;
  long long flagged = 0;
  void Add(const Period& period, bool newDay);
};

// A row read back. Its views hold until the spill's next row.
struct AttendanceRow {
  AttendanceKind kind = AttendanceKind::kCsv;
  std::string_view month;  // YYMM
  std::string_view id;
  std::string_view name;
  std::string_view first;  // twelve digits; for totals, of the month's first period
  std::string_view last;
  long long stay = 0;
  long long lateNight = 0;
  long long passages = 0;
  PersonTotals totals;  // for totals rows
};

// A text in a key, ordered as its bytes before whatever follows: NUL
// becomes NUL 1 and the text ends with NUL NUL.
void AppendKeyText(std::string& key, std::string_view text);
// Ids of digits only first, by their numbers (leading zeros aside, the text
// breaking a tie), the others by their bytes: the day summary's order.
void AppendIdKey(std::string& key, std::string_view id);

// Rows gathered before a run is written; half the people spill's, since
// both may hold a run in memory at the end.
inline constexpr size_t kAttendanceRunBytes = size_t{2} * 1024 * 1024;

class AttendanceSpill {
 public:
  explicit AttendanceSpill(size_t runBytes = kAttendanceRunBytes) : m_Spill(runBytes) {}
  bool Create(const std::u16string& jobFolder);
  bool AddPeriod(const Period& period);
  // month: YYMM.
  bool AddTotals(std::string_view month, std::string_view id, std::string_view name,
                 std::string_view first, const PersonTotals& totals);
  bool AddNote(std::string_view month, std::string_view id, std::string_view name);
  bool StartReading() { return m_Spill.StartReading(); }
  bool Next(AttendanceRow& row);
  bool ReadFailed() const { return m_Spill.ReadFailed(); }
  void Remove() { m_Spill.Remove(); }
  int Error() const { return m_Spill.Error(); }

 private:
  PeopleSpill m_Spill;
  std::string m_Key;  // reused for each row
  std::string m_Values;
};

}  // namespace views
