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

}  // namespace

size_t ConvertToCp932(std::u16string_view run, char* out, size_t capacity, size_t* written) {
  size_t consumed = 0;
  for (; consumed < run.size(); ++consumed) {
    // Unit by unit: a surrogate, paired or not, has no code and gives one
    // '?' per unit, as in the iconv build.
    const wchar_t unit = static_cast<wchar_t>(run[consumed]);
    char bytes[2] = {kDefaultChar, 0};
    int length = 1;
    if (!IsSurrogate(run[consumed])) {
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
