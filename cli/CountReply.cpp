#include "cli/CountReply.h"

#include <string>

#include "platform/Utf.h"

namespace {

// Full-width Latin letters (U+FF21..U+FF3A, U+FF41..U+FF5A) read as ASCII,
// and every letter in lower case.
std::u16string Folded(std::u16string text) {
  for (char16_t& unit : text) {
    if ((unit >= u'Ａ' && unit <= u'Ｚ') || (unit >= u'ａ' && unit <= u'ｚ')) {
      unit = static_cast<char16_t>(unit - (u'ａ' - u'a'));
    }
    if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
  }
  return text;
}

}  // namespace

CountReply ReadCountReply(std::string_view line) {
  // The line end a terminal or a Windows console leaves.
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  const std::u16string answer = Folded(platform::FromUtf8(line));
  if (answer == u"y" || answer == u"yes" || answer == u"はい") return CountReply::Yes;
  if (answer == u"n" || answer == u"no" || answer == u"いいえ") return CountReply::No;
  return CountReply::Unclear;
}
