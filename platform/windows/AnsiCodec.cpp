// CP932 through WideCharToMultiByte, without best-fit mappings, so that a
// unit the code page has no code for becomes '?' as the iconv build writes it.
#include <cstring>

#include "platform/System.h"
#include "platform/windows/Wide.h"

namespace platform::sys {
namespace {

constexpr UINT kCp932 = 932;
constexpr char kDefaultChar = '?';

bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// Where the C library's CP932 and Windows' code page 932 part ways. The
// iconv build's bytes are kept, so that one input gives the same files on
// both systems.
struct Exception {
  char16_t unit;
  char bytes[2];
  int length;
};
constexpr Exception kExceptions[] = {
    {0x2014, {'\x81', '\x5C'}, 2},   // em dash: as the horizontal bar
    {0x2016, {'\x81', '\x61'}, 2},   // double vertical line: as the parallel sign
    {0x203E, {'\x7E', 0}, 1},        // overline: as the tilde
    {0x2212, {'\x81', '\x7C'}, 2},   // minus sign: as the full-width hyphen-minus
    {0x301C, {'\x81', '\x60'}, 2},   // wave dash: as the full-width tilde
    {0xF8F0, {kDefaultChar, 0}, 1},  // private-use units Windows maps to single bytes
    {0xF8F1, {kDefaultChar, 0}, 1}, {0xF8F2, {kDefaultChar, 0}, 1}, {0xF8F3, {kDefaultChar, 0}, 1},
};

const Exception* FindException(char16_t unit) {
  for (const Exception& exception : kExceptions) {
    if (exception.unit == unit) return &exception;
  }
  return nullptr;
}

}  // namespace

char16_t DecodeCp932Pair(unsigned char lead, unsigned char trail) {
  const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  wchar_t unit = 0;
  if (MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, bytes, 2, &unit, 1) != 1) return 0;
  return static_cast<char16_t>(unit);
}

size_t ConvertToCp932(std::u16string_view run, char* out, size_t capacity, size_t* written) {
  size_t consumed = 0;
  for (; consumed < run.size(); ++consumed) {
    // Unit by unit: a surrogate, paired or not, has no code and gives one
    // '?' per unit, as in the iconv build.
    const wchar_t unit = static_cast<wchar_t>(run[consumed]);
    char bytes[2] = {kDefaultChar, 0};
    int length = 1;
    if (const Exception* exception = FindException(run[consumed])) {
      bytes[0] = exception->bytes[0];
      bytes[1] = exception->bytes[1];
      length = exception->length;
    } else if (!IsSurrogate(run[consumed])) {
      BOOL usedDefault = FALSE;
      const char defaultChar[] = {kDefaultChar, 0};
      length = WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, &unit, 1, bytes, sizeof bytes,
                                   defaultChar, &usedDefault);
      if (length <= 0 || usedDefault) {
        bytes[0] = kDefaultChar;
        length = 1;
      }
    }
    if (capacity - *written < static_cast<size_t>(length)) break;
    std::memcpy(out + *written, bytes, static_cast<size_t>(length));
    *written += static_cast<size_t>(length);
  }
  return consumed;
}

}  // namespace platform::sys
