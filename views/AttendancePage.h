// 20YYMM-attendance.html, the month's attendance book to print: each person
// on an A4 page of their own, every day of the month on a row with its
// weekday (Saturdays and Sundays marked), the day's periods, what to check
// in words, the month's totals at the foot, a box for the checker's seal
// and how periods are cut.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "views/AttendanceSpill.h"
#include "views/ViewRecord.h"

namespace views {

inline constexpr char16_t kAttendancePageSuffix[] = u"-attendance.html";

// The anchor of a person's page in the book: "p-" and the people page's
// name without its extension.
std::string AttendanceAnchor(std::string_view id);

class AttendancePage {
 public:
  // links: the index and people pages are there to link to.
  AttendancePage(const ViewTexts& texts, int gapHours, bool links)
      : m_Texts(texts), m_nGapHours(gapHours), m_bLinks(links) {}
  // month: 20YYMM.
  std::string Head(const std::string& month);
  // A person's periods of the month come together, by date.
  void Add(std::string& out, const AttendanceRow& row);
  // A person with passages but no period begun in the month, before the
  // first person's page; on screen only.
  void AddNote(std::string& out, const AttendanceRow& row);
  // The last person and the end of the document.
  void AppendTail(std::string& out);

 private:
  struct DayPeriod {
    std::string first;  // twelve digits
    std::string last;
    long long stay;
    long long lateNight;
    long long passages;
  };
  void AppendPerson(std::string& out);
  void AppendDay(std::string& out, int day, size_t& next) const;
  void AppendFoot(std::string& out) const;

  const ViewTexts& m_Texts;
  int m_nGapHours;
  bool m_bLinks;
  std::string m_Month;  // 20YYMM
  std::string m_Id;
  std::string m_Name;
  std::vector<DayPeriod> m_Periods;  // the current person's
  bool m_bFirstPerson = true;
};

}  // namespace views
