#include "views/WorkbookSheet.h"

#include <algorithm>
#include <xlsxwriter.h>

#include "platform/DisplayWidth.h"

namespace views {
namespace {

// Links a sheet holds; further photos are HYPERLINK formulas. Excel takes
// 65,530, but libxlsxwriter keeps about 2.6 KB per link while it closes a
// sheet, which at that count would take some 170 MB: this many keep it near
// 10 MB, within the job's memory budget.
constexpr uint32_t kMaxLinks = 4096;
// Characters a cell holds; a record's text longer than that is cut.
constexpr size_t kMaxCellText = 32767;
// Column widths in characters: what a date, a time and a duration show,
// and the widest a column of text is made.
constexpr size_t kDateWidth = 11;
constexpr size_t kTimeWidth = 8;
constexpr size_t kDurationWidth = 9;
constexpr size_t kMaxWidth = 60;
// Sheets wider than this, in characters, print on A4 turned sideways.
constexpr size_t kPortraitWidth = 95;
constexpr uint8_t kPaperA4 = 9;

// The width text takes in a column: two for a wide (CJK) character.
size_t DisplayWidth(std::string_view text) {
  return platform::DisplayWidth(text, platform::WideLetters::FromU1000);
}

// Spreadsheet programs read "_xHHHH_" in a cell's text as the character
// U+HHHH (the way control characters are written); such a run from the
// record file is kept as it is by writing its '_' as "_x005F_".
bool IsEscapeLike(std::string_view text, size_t at) {
  if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_') {
    return false;
  }
  for (size_t i = at + 2; i < at + 6; ++i) {
    const char c = text[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

// The text a cell gets: escape-like runs kept as they are, then at most
// kMaxCellText characters (a UTF-8 character is never fewer characters than
// bytes), cut at a character's start.
void AssignCellText(std::string& out, std::string_view text) {
  out.clear();
  if (text.find("_x") == std::string_view::npos) {
    out.assign(text);
  } else {
    for (size_t i = 0; i < text.size(); ++i) {
      if (IsEscapeLike(text, i)) out += "_x005F";
      out += text[i];
    }
  }
  if (out.size() <= kMaxCellText) return;
  size_t cut = kMaxCellText;
  while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
  out.resize(cut);
}

}  // namespace

bool WorkbookSheet::Start(Workbook& book, const std::string& name,
                          const std::vector<std::string>& heads) {
  m_pBook = &book;
  m_pSheet = book.AddSheet(name);
  m_nRow = 0;
  m_nColumn = 0;
  m_nLinks = 0;
  m_Widths.assign(heads.size(), 0);
  m_bFailed = m_pSheet == nullptr;
  if (m_bFailed) return false;
  for (const std::string& head : heads) WriteText(0, head, book.Heading());
  m_nColumn = 0;
  return !m_bFailed;
}

void WorkbookSheet::WriteText(uint32_t row, std::string_view text, lxw_format* format) {
  AssignCellText(m_Cut, text);
  Wrote(worksheet_write_string(m_pSheet, row, m_nColumn, m_Cut.c_str(), format),
        DisplayWidth(text));
}

void WorkbookSheet::Wrote(int error, size_t width) {
  if (error != LXW_NO_ERROR) m_bFailed = true;
  if (m_nColumn < m_Widths.size()) m_Widths[m_nColumn] = std::max(m_Widths[m_nColumn], width);
  ++m_nColumn;
}

WorkbookSheet& WorkbookSheet::Text(std::string_view text) {
  WriteText(m_nRow + 1, text, nullptr);
  return *this;
}

WorkbookSheet& WorkbookSheet::Date(const platform::RecordTime& time) {
  Wrote(worksheet_write_number(m_pSheet, m_nRow + 1, m_nColumn, SerialDate(time),
                               m_pBook->DateCell()),
        kDateWidth);
  return *this;
}

WorkbookSheet& WorkbookSheet::Time(const platform::RecordTime& time) {
  Wrote(worksheet_write_number(m_pSheet, m_nRow + 1, m_nColumn, SerialTime(time),
                               m_pBook->TimeCell()),
        kTimeWidth);
  return *this;
}

WorkbookSheet& WorkbookSheet::Duration(long long seconds) {
  Wrote(worksheet_write_number(m_pSheet, m_nRow + 1, m_nColumn,
                               static_cast<double>(seconds) / 86400, m_pBook->DurationCell()),
        kDurationWidth);
  return *this;
}

WorkbookSheet& WorkbookSheet::Count(long long count) {
  Wrote(worksheet_write_number(m_pSheet, m_nRow + 1, m_nColumn, static_cast<double>(count),
                               m_pBook->NumberCell()),
        std::to_string(count).size());
  return *this;
}

WorkbookSheet& WorkbookSheet::Hundredths(long long hundredths) {
  Wrote(worksheet_write_number(m_pSheet, m_nRow + 1, m_nColumn,
                               static_cast<double>(hundredths) / 100, m_pBook->NumberCell()),
        std::to_string(hundredths).size() + 1);
  return *this;
}

// Beyond the links the library keeps, a HYPERLINK formula costs it nothing
// more than a cell. Only a path of the photo names Korvel makes (digits,
// letters, '/', '.', '-') goes into one, so no text from the record file
// ever becomes a formula; any other stays text.
WorkbookSheet& WorkbookSheet::FormulaLink(const std::string& path) {
  const bool plain = std::all_of(path.begin(), path.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' ||
           c == '.' || c == '-';
  });
  if (!plain) return Text(path);
  const std::string formula = "=HYPERLINK(\"" + path + "\",\"" + path + "\")";
  Wrote(worksheet_write_formula_str(m_pSheet, m_nRow + 1, m_nColumn, formula.c_str(),
                                    m_pBook->LinkCell(), path.c_str()),
        DisplayWidth(path));
  return *this;
}

WorkbookSheet& WorkbookSheet::FileLink(std::string_view link) {
  if (link.empty()) {
    ++m_nColumn;
    return *this;
  }
  m_Link.assign(link);
  const std::string& path = m_Link;
  if (m_nLinks >= kMaxLinks) return FormulaLink(path);
  ++m_nLinks;
  // A relative address without a scheme: the spreadsheet program resolves
  // it against the workbook's folder on every system.
  Wrote(worksheet_write_url_opt(m_pSheet, m_nRow + 1, m_nColumn, path.c_str(), nullptr,
                                path.c_str(), nullptr),
        DisplayWidth(path));
  return *this;
}

bool WorkbookSheet::EndRow() {
  ++m_nRow;
  m_nColumn = 0;
  return !m_bFailed;
}

bool WorkbookSheet::Finish() {
  if (m_pSheet == nullptr) return false;
  size_t total = 0;
  for (size_t column = 0; column < m_Widths.size(); ++column) {
    const size_t width = std::min(m_Widths[column], kMaxWidth) + 2;
    total += width;
    const auto at = static_cast<lxw_col_t>(column);
    if (worksheet_set_column(m_pSheet, at, at, static_cast<double>(width), nullptr) !=
        LXW_NO_ERROR) {
      m_bFailed = true;
    }
  }
  const auto lastColumn = static_cast<lxw_col_t>(m_Widths.empty() ? 0 : m_Widths.size() - 1);
  worksheet_freeze_panes(m_pSheet, 1, 0);
  if (worksheet_autofilter(m_pSheet, 0, 0, m_nRow, lastColumn) != LXW_NO_ERROR ||
      worksheet_repeat_rows(m_pSheet, 0, 0) != LXW_NO_ERROR) {
    m_bFailed = true;
  }
  worksheet_set_paper(m_pSheet, kPaperA4);
  if (total > kPortraitWidth) {
    worksheet_set_landscape(m_pSheet);
  } else {
    worksheet_set_portrait(m_pSheet);
  }
  worksheet_fit_to_pages(m_pSheet, 1, 0);
  return !m_bFailed;
}

}  // namespace views
