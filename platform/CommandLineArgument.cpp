#include "platform/CommandLineArgument.h"

namespace platform {

std::u16string QuotedArgument(std::u16string_view text) {
  std::u16string quoted = u"\"";
  size_t backslashes = 0;
  for (const char16_t unit : text) {
    if (unit == u'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal except before a quote, where 2n of them give
    // n: so n before a literal quote become 2n + 1.
    const size_t count = unit == u'"' ? backslashes * 2 + 1 : backslashes;
    quoted.append(count, u'\\');
    quoted += unit;
    backslashes = 0;
  }
  quoted.append(backslashes * 2, u'\\');
  quoted += u'"';
  return quoted;
}

}  // namespace platform
