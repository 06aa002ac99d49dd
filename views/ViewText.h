// The small pieces of text the spreadsheets and pages are made of: record
// values read as CP932, CSV fields, HTML-escaped text, dates and times.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RecordTime.h"

namespace views {

// Sets out to a value from the record file (CP932 bytes) as UTF-8; bytes
// that CP932 does not define become U+FFFD, so a broken name still gives a
// row. ASCII reuses out's storage.
void AssignRecordText(std::string& out, std::string_view bytes);

// Appends one CSV field. It is quoted when it holds a comma, a double quote,
// CR or LF, and when it could start a formula: a value beginning with '=',
// '+', '-', '@', a tab or CR gets a leading apostrophe inside the quotes, so
// no spreadsheet program evaluates text from the record file.
void AppendCsvField(std::string& out, std::string_view value);

// Appends one CSV row to out: a comma before every field but the first,
// CR LF at End().
class CsvRow {
 public:
  explicit CsvRow(std::string& out) : m_Out(out) {}
  // A value as AppendCsvField writes it.
  CsvRow& Field(std::string_view value);
  // Dates, times and counts are digits and separators: they need no quotes.
  CsvRow& Date(const platform::RecordTime& time);
  CsvRow& Time(const platform::RecordTime& time);
  CsvRow& Number(long long value);
  void End();

 private:
  std::string& Next();

  std::string& m_Out;
  bool m_bFirst = true;
};

// The byte-order mark that lets spreadsheet programs read the CSV as UTF-8.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The start of a CSV file: the byte-order mark and the row of column heads.
std::string CsvHead(std::initializer_list<std::string_view> heads);
std::string CsvHead(const std::vector<std::string>& heads);

// Appends text HTML-escaped, for element content and quoted attribute
// values alike. Control characters other than tab, CR and LF become U+FFFD.
void AppendHtml(std::string& out, std::string_view text);

// A record's time as "20YY-MM-DD" and "hh:mm:ss". Digits never need
// quoting or escaping: they go in as they are.
void AppendDate(std::string& out, const platform::RecordTime& time);
void AppendTime(std::string& out, const platform::RecordTime& time);

}  // namespace views
