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

}  // namespace platform
