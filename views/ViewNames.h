// The names of the spreadsheets and pages: 20YYMM.csv, 20YYMM-days.csv and
// 20YYMM.html in the month folder, index.html in the job folder. Links
// inside the pages always use '/'.
#pragma once

namespace views {

inline constexpr char16_t kMonthCsvExtension[] = u".csv";
inline constexpr char16_t kDayCsvSuffix[] = u"-days.csv";
inline constexpr char16_t kMonthPageExtension[] = u".html";
inline constexpr char16_t kIndexPageName[] = u"index.html";
// The workbooks: 20YYMM.xlsx in the month folder, all.xlsx in the job folder.
inline constexpr char16_t kMonthWorkbookExtension[] = u".xlsx";
inline constexpr char16_t kJobWorkbookName[] = u"all.xlsx";
inline constexpr char kLinkSeparator = '/';

}  // namespace views
