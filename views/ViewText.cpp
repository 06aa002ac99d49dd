/*
 * Builds CSV and HTML text by appending to a string the caller owns, so a whole file can grow in
 * one buffer; AssignRecordText alone replaces what the string held. CsvRow's cell methods take
 * that string from Next(), which has already placed the comma, and CsvHead uses the same path
 * after the byte-order mark. Dates and times are copied digit by digit from the record, with no
 * calendar check.
 */
#include "views/ViewText.h"

#include <algorithm>

#include "platform/AnsiCodec.h"
#include "platform/Utf.h"

namespace views {

void AssignRecordText(std::string& out, std::string_view bytes) {
  // ASCII, most names and every id, reads as itself.
  bool ascii = true;
  // Without the cast, bytes from 0x80 up would be negative where char is signed and pass as ASCII.
  for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) {
    out.assign(bytes);
  } else {
    out = platform::ToUtf8(platform::FromAnsi(bytes));
  }
}

// For example, =A1 becomes "'=A1" with its quotes, and a"b becomes "a""b".
void AppendCsvField(std::string& out, std::string_view value) {
  const bool formula = !value.empty() && (value[0] == '=' || value[0] == '+' || value[0] == '-' ||
                                          value[0] == '@' || value[0] == '\t' || value[0] == '\r');
  // One pass over the value: find_first_of would search the set once per byte.
  const bool quoted = formula || std::any_of(value.begin(), value.end(), [](char c) {
                        return c == ',' || c == '"' || c == '\r' || c == '\n';
                      });
  if (!quoted) {
    out += value;
    return;
  }
  out += '"';
  if (formula) out += '\'';
  for (char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// Call it once per field, even for an empty value: the comma it writes keeps later columns in
// place.
std::string& CsvRow::Next() {
  if (!m_bFirst) m_Out += ',';
  m_bFirst = false;
  return m_Out;
}

CsvRow& CsvRow::Field(std::string_view value) {
  AppendCsvField(Next(), value);
  return *this;
}

CsvRow& CsvRow::Date(const platform::RecordTime& time) {
  AppendDate(Next(), time);
  return *this;
}

CsvRow& CsvRow::Time(const platform::RecordTime& time) {
  AppendTime(Next(), time);
  return *this;
}

CsvRow& CsvRow::Number(long long value) {
  Next() += std::to_string(value);
  return *this;
}

// m_bFirst stays false here, so the next row needs a new CsvRow or it would begin with a comma.
void CsvRow::End() { m_Out += "\r\n"; }

std::string CsvHead(std::initializer_list<std::string_view> heads) {
  std::string out(kUtf8Bom);
  CsvRow row(out);
  for (const std::string_view head : heads) row.Field(head);
  row.End();
  return out;
}

std::string CsvHead(const std::vector<std::string>& heads) {
  std::string out(kUtf8Bom);
  CsvRow row(out);
  for (const std::string& head : heads) row.Field(head);
  row.End();
  return out;
}

namespace {

// Bytes from 0x80 up pass, which leaves multibyte UTF-8 characters whole.
bool NeedsEscape(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return c == '&' || c == '<' || c == '>' || c == '"' || c == '\'' || byte == 0x7F ||
         (byte < 0x20 && c != '\t' && c != '\r' && c != '\n');
}

}  // namespace

// Copies unescaped runs in one piece: for a<b it appends a, then the entity, and b after the loop.
void AppendHtml(std::string& out, std::string_view text) {
  size_t plain = 0;  // start of the run not yet appended
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!NeedsEscape(c)) continue;
    out.append(text, plain, i - plain);
    plain = i + 1;
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      // Only control characters get here; another character added to NeedsEscape needs its own
      // case, or it is replaced too.
      default: out += "\xEF\xBF\xBD"; break;
    }
  }
  out.append(text, plain, text.size() - plain);
}

namespace {

// Writes the digit pairs at the given places of digits with sep between
// them; lead comes first.
template <size_t Pairs>
void AppendPairs(std::string& out, std::string_view lead, const char16_t* digits,
                 const size_t (&places)[Pairs], char sep) {
  // Two digits per pair and a separator between pairs: three pairs fill 8 of the 9 bytes.
  char text[3 * Pairs];
  size_t length = 0;
  for (size_t i = 0; i < Pairs; ++i) {
    if (i > 0) text[length++] = sep;
    text[length++] = static_cast<char>(digits[places[i]]);
    text[length++] = static_cast<char>(digits[places[i] + 1]);
  }
  out += lead;
  out.append(text, length);
}

}  // namespace

void AppendDate(std::string& out, const platform::RecordTime& time) {
  // Digits 240131083005 give 2024-01-31 here and 08:30:05 in AppendTime.
  static constexpr size_t kPlaces[] = {0, 2, 4};
  AppendPairs(out, "20", time.Digits(), kPlaces, '-');
}

void AppendTime(std::string& out, const platform::RecordTime& time) {
  static constexpr size_t kPlaces[] = {6, 8, 10};
  AppendPairs(out, "", time.Digits(), kPlaces, ':');
}

}  // namespace views
