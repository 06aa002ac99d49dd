#include "platform/AnsiCodec.h"

#include <bit>
#include <cerrno>
#include <iconv.h>

namespace platform {
namespace {

constexpr char kDefaultChar = '?';
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// An iconv descriptor carries conversion state and must not be shared
// between threads, so each thread opens its own on first use and keeps it.
class Cp932Converter {
 public:
  Cp932Converter() {
    const char* from = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
    m_cd = iconv_open("CP932", from);
    if (m_cd == kNoConverter) m_cd = iconv_open("WINDOWS-31J", from);
  }
  ~Cp932Converter() {
    if (m_cd != kNoConverter) iconv_close(m_cd);
  }
  Cp932Converter(const Cp932Converter&) = delete;
  Cp932Converter& operator=(const Cp932Converter&) = delete;

  // Converts run into out[*written, capacity) as far as whole characters
  // fit, advancing *written. Returns the number of units consumed.
  size_t Convert(std::u16string_view run, char* out, size_t capacity, size_t* written) {
    char* in = const_cast<char*>(reinterpret_cast<const char*>(run.data()));
    size_t inLeft = run.size() * sizeof(char16_t);
    char* dest = out + *written;
    size_t destLeft = capacity - *written;
    while (inLeft > 0) {
      if (m_cd != kNoConverter) {
        if (iconv(m_cd, &in, &inLeft, &dest, &destLeft) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) break;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
      }
      // A unit CP932 has no code for (a surrogate too, paired or not), or no
      // CP932 on this system: one default character, then go on after it.
      if (destLeft == 0) break;
      *dest++ = kDefaultChar;
      --destLeft;
      in += sizeof(char16_t);
      inLeft -= sizeof(char16_t);
    }
    *written = static_cast<size_t>(dest - out);
    return run.size() - inLeft / sizeof(char16_t);
  }

 private:
  iconv_t m_cd;
};

Cp932Converter& ThreadConverter() {
  thread_local Cp932Converter converter;
  return converter;
}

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
    const size_t consumed = ThreadConverter().Convert(run, out, capacity, &written);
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
