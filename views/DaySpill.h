// The rows of a day summary beyond what its table holds: each row goes to
// a spill file in the job folder under a key in the file's order (date,
// then id as the summary sorts it, then the id's bytes), so the runs merge
// into the file's rows; rows of one person and day from several runs are
// summed on the way out, as the table sums a day that comes back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "views/PeopleSpill.h"

namespace views {

// The month's spills of 20YYMM-days.csv and of the workbook's day sheet.
inline constexpr char16_t kDaySpillName[] = u"days.spill";
inline constexpr char16_t kWorkbookDaySpillName[] = u"workbook-days.spill";

struct DayRow;

// One row as the table holds it: six digits each, the name of the latest.
struct DaySpillRow {
  std::string_view date;  // YYMMDD
  std::string_view id;
  std::string_view key;  // the id's bytes when they are not its text; else empty
  std::string_view name;
  std::string_view first;  // hhmmss
  std::string_view last;
  long long count = 0;
};

class DaySpill {
 public:
  // name: of the spill file in jobFolder.
  bool Create(const std::u16string& jobFolder, const std::u16string& name);
  // Rows of a person and day come in the order they were first seen.
  bool Add(const DaySpillRow& row);
  // Every row in the file's order, summed; false when the spill failed.
  bool ForEachRow(const std::function<void(const DayRow&)>& visit);
  int Error() const { return m_Spill ? m_Spill->Error() : 0; }

 private:
  std::unique_ptr<PeopleSpill> m_Spill;
  std::string m_Key;  // reused for each row
  std::string m_Values;
};

}  // namespace views
