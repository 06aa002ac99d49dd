#include "platform/AnsiCodec.h"

#include "platform/System.h"

namespace platform {
namespace {

// Writes the CP932 form of text into out[0, capacity), stopping before the
// first character that does not fit whole. Returns the bytes written.
size_t Encode(std::u16string_view text, char* out, size_t capacity) {
  size_t written = 0;
  size_t i = 0;
  while (i < text.size()) {
    // ASCII maps to itself, and U+0080..U+00FF stand for record-file bytes.
    if (text[i] < 0x100) {
      if (written == capacity) break;
      out[written++] = static_cast<char>(text[i++]);
      continue;
    }
    size_t end = i + 1;
    while (end < text.size() && text[end] >= 0x100) ++end;
    const std::u16string_view run = text.substr(i, end - i);
    const size_t consumed = sys::ConvertToCp932(run, out, capacity, &written);
    i += consumed;
    if (consumed < run.size()) break;  // out is full
  }
  return written;
}

}  // namespace

std::string ToAnsi(std::u16string_view text) {
  // No unit takes more than two bytes.
  std::string out(text.size() * 2, '\0');
  out.resize(Encode(text, out.data(), out.size()));
  return out;
}

size_t ToAnsi(std::u16string_view text, char* out, size_t size) {
  if (out == nullptr || size == 0) return 0;
  const size_t n = Encode(text, out, size - 1);
  out[n] = '\0';
  return n;
}

std::u16string FromAnsi(std::string_view bytes) {
  constexpr char16_t kReplacement = 0xFFFD;
  std::u16string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x80) {
      text += static_cast<char16_t>(byte);
    } else if (byte >= 0xA1 && byte <= 0xDF) {  // half-width katakana
      text += static_cast<char16_t>(0xFF61 + (byte - 0xA1));
    } else if ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC)) {
      const auto trail = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
      const bool trailInRange =
          (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC);
      const char16_t unit = trailInRange ? sys::DecodeCp932Pair(byte, trail) : 0;
      text += unit != 0 ? unit : kReplacement;
      // A pair is taken whole unless its second byte can stand alone.
      if (unit != 0 || trail >= 0x80) ++i;
    } else {
      text += kReplacement;
    }
  }
  return text;
}

}  // namespace platform
