#include "views/ViewText.h"

#include "platform/AnsiCodec.h"
#include "platform/Utf.h"

namespace views {

std::string RecordText(std::string_view bytes) {
  return platform::ToUtf8(platform::FromAnsi(bytes));
}

void AppendCsvField(std::string& out, std::string_view value) {
  const bool formula = !value.empty() && (value[0] == '=' || value[0] == '+' || value[0] == '-' ||
                                          value[0] == '@' || value[0] == '\t' || value[0] == '\r');
  const bool quoted = formula || value.find_first_of(",\"\r\n") != std::string_view::npos;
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

void EndCsvRow(std::string& out) { out += "\r\n"; }

void AppendHtml(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default:
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n') ||
            c == '\x7F') {
          out += "\xEF\xBF\xBD";
        } else {
          out += c;
        }
    }
  }
}

namespace {

void AppendDigits(std::string& out, const char16_t* digits, size_t count) {
  for (size_t i = 0; i < count; ++i) out += static_cast<char>(digits[i]);
}

}  // namespace

std::string DateText(const char16_t* digits) {
  std::string text = "20";
  AppendDigits(text, digits, 2);
  text += '-';
  AppendDigits(text, digits + 2, 2);
  text += '-';
  AppendDigits(text, digits + 4, 2);
  return text;
}

std::string TimeText(const char16_t* digits) {
  std::string text;
  AppendDigits(text, digits + 6, 2);
  text += ':';
  AppendDigits(text, digits + 8, 2);
  text += ':';
  AppendDigits(text, digits + 10, 2);
  return text;
}

std::string MonthText(std::u16string_view month) {
  std::string text;
  for (size_t i = 0; i < month.size(); ++i) {
    if (i == 4) text += '-';
    text += static_cast<char>(month[i]);
  }
  return text;
}

}  // namespace views
