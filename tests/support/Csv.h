// A strict RFC 4180 reader, to read back what the spreadsheets hold: every
// record ends with CR LF, a quoted field may hold commas, CR, LF and doubled
// quotes, an unquoted field holds none of them, and anything else (a lone
// quote, text after a closing quote, a bare LF, a missing final CR LF) is
// an error rather than a guess.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

using CsvRows = std::vector<std::vector<std::string>>;

inline std::optional<CsvRows> ParseCsv(std::string_view text) {
  CsvRows rows;
  size_t pos = 0;
  while (pos < text.size()) {
    std::vector<std::string> row;
    for (;;) {
      std::string field;
      if (pos < text.size() && text[pos] == '"') {
        ++pos;
        for (;;) {
          if (pos >= text.size()) return std::nullopt;  // unterminated
          if (text[pos] == '"') {
            if (pos + 1 < text.size() && text[pos + 1] == '"') {
              field += '"';
              pos += 2;
              continue;
            }
            ++pos;
            break;
          }
          field += text[pos++];
        }
      } else {
        while (pos < text.size() && text[pos] != ',' && text[pos] != '\r') {
          if (text[pos] == '"' || text[pos] == '\n') return std::nullopt;
          field += text[pos++];
        }
      }
      row.push_back(field);
      if (pos < text.size() && text[pos] == ',') {
        ++pos;
        continue;
      }
      if (text.substr(pos, 2) != "\r\n") return std::nullopt;
      pos += 2;
      break;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace testing_support
