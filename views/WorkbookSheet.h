// One sheet of a workbook, written row by row from the top: a bold heading
// row, then rows of typed cells. Finish() fits the columns to what they
// hold, freezes the heading row, sets an autofilter over every row and sets
// the sheet to print on A4, fitted to the page's width with the heading row
// on every page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RecordTime.h"
#include "views/Workbook.h"

namespace views {

class WorkbookSheet {
 public:
  // The most rows under the heading row a sheet can hold.
  static constexpr uint32_t kMaxRows = 1048575;

  // Adds the sheet to book and writes its heading row.
  bool Start(Workbook& book, const std::string& name, const std::vector<std::string>& heads);
  // The rows so far, the heading row not counted.
  uint32_t Rows() const { return m_nRow; }

  // The cells of one row, from the first column on; EndRow() before the next.
  WorkbookSheet& Text(std::string_view text);
  // A record's date, or its time of day.
  WorkbookSheet& Date(const platform::RecordTime& time);
  WorkbookSheet& Time(const platform::RecordTime& time);
  WorkbookSheet& Duration(long long seconds);
  WorkbookSheet& Count(long long count);
  // hundredths / 100, as a plain number (hours to two places).
  WorkbookSheet& Hundredths(long long hundredths);
  // A link to a file, relative to the workbook's folder with '/' between
  // folders; a HYPERLINK formula once the sheet holds as many links as the
  // library keeps cheaply (kMaxLinks in WorkbookSheet.cpp).
  WorkbookSheet& FileLink(std::string_view path);
  bool EndRow();

  bool Finish();

 private:
  void WriteText(uint32_t row, std::string_view text, struct lxw_format* format);
  WorkbookSheet& FormulaLink(const std::string& path);
  // Keeps a failed write for EndRow(); notes the width the cell needs.
  void Wrote(int error, size_t width);

  Workbook* m_pBook = nullptr;
  struct lxw_worksheet* m_pSheet = nullptr;
  uint32_t m_nRow = 0;
  uint16_t m_nColumn = 0;
  uint32_t m_nLinks = 0;
  std::vector<size_t> m_Widths;
  std::string m_Cut;   // a text as the cell gets it
  std::string m_Link;  // a link's path, terminated for the library
  bool m_bFailed = false;
};

}  // namespace views
