// CP932 through the C library's iconv.
#include <bit>
#include <cerrno>
#include <iconv.h>
#include <vector>

#include "platform/System.h"

namespace platform::sys {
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

// The other way, one character at a time; also kept per thread. Each pair
// goes through iconv once, then comes from the table: names repeat.
class Cp932Decoder {
 public:
  Cp932Decoder() {
    const char* to = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
    m_cd = iconv_open(to, "CP932");
    if (m_cd == kNoConverter) m_cd = iconv_open(to, "WINDOWS-31J");
  }
  ~Cp932Decoder() {
    if (m_cd != kNoConverter) iconv_close(m_cd);
  }
  Cp932Decoder(const Cp932Decoder&) = delete;
  Cp932Decoder& operator=(const Cp932Decoder&) = delete;

  char16_t Decode(unsigned char lead, unsigned char trail) {
    const size_t key = static_cast<size_t>(lead) << 8 | trail;
    if (!m_Known[key]) {
      m_Units[key] = DecodeOnce(lead, trail);
      m_Known[key] = true;
    }
    return m_Units[key];
  }

 private:
  char16_t DecodeOnce(unsigned char lead, unsigned char trail) {
    if (m_cd == kNoConverter) return 0;
    char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    char16_t units[2] = {};
    char* in = bytes;
    size_t inLeft = sizeof bytes;
    char* out = reinterpret_cast<char*>(units);
    size_t outLeft = sizeof units;
    const size_t result = iconv(m_cd, &in, &inLeft, &out, &outLeft);
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    // Exactly one unit from both bytes; anything else counts as undefined.
    if (result == static_cast<size_t>(-1) || inLeft != 0 || outLeft != sizeof(char16_t)) return 0;
    return units[0];
  }

  iconv_t m_cd;
  std::vector<char16_t> m_Units = std::vector<char16_t>(0x10000);
  std::vector<bool> m_Known = std::vector<bool>(0x10000);
};

}  // namespace

char16_t DecodeCp932Pair(unsigned char lead, unsigned char trail) {
  thread_local Cp932Decoder decoder;
  return decoder.Decode(lead, trail);
}

size_t ConvertToCp932(std::u16string_view run, char* out, size_t capacity, size_t* written) {
  thread_local Cp932Converter converter;
  return converter.Convert(run, out, capacity, written);
}

}  // namespace platform::sys
