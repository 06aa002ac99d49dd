/*
 * Converts between UTF-16 and wxString, passing through UTF-8 in both directions.
 */
#include "ui/WxText.h"

#include "platform/Utf.h"

wxString ToWx(std::u16string_view text) {
  const std::string utf8 = platform::ToUtf8(text);
  return wxString::FromUTF8(utf8.data(), utf8.size());
}

std::u16string FromWx(const wxString& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return platform::FromUtf8(std::string_view(utf8.data(), utf8.length()));
}
