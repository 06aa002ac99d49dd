#include "platform/DisplayWidth.h"

#include <string>

#include "platform/Utf.h"

namespace platform {
namespace {

bool IsEastAsianWide(char16_t unit) {
  return (unit >= 0x1100 && unit <= 0x115F) || (unit >= 0x2E80 && unit <= 0xA4CF) ||
         (unit >= 0xAC00 && unit <= 0xD7A3) || (unit >= 0xF900 && unit <= 0xFAFF) ||
         (unit >= 0xFE30 && unit <= 0xFE4F) || (unit >= 0xFF00 && unit <= 0xFF60) ||
         (unit >= 0xFFE0 && unit <= 0xFFE6);
}

size_t EastAsianWidth(std::string_view text) {
  size_t columns = 0;
  for (const char16_t unit : FromUtf8(text)) {
    if (unit >= 0xDC00 && unit <= 0xDFFF) continue;  // counted with its first half
    columns += IsEastAsianWide(unit) ? 2 : 1;
  }
  return columns;
}

// From the lead bytes alone: three bytes and more is U+0800 on, and a lead
// of 0xE0 is below U+1000.
size_t WidthFromU1000(std::string_view text) {
  size_t width = 0;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    width += length >= 3 && !(length == 3 && lead == 0xE0) ? 2 : 1;
    i += length;
  }
  return width;
}

}  // namespace

size_t DisplayWidth(std::string_view text, WideLetters wide) {
  return wide == WideLetters::EastAsian ? EastAsianWidth(text) : WidthFromU1000(text);
}

}  // namespace platform
