// Conversions between the program's UTF-16 text and the UTF-8 that the file
// system, the toolkit and the terminal speak.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);
// Invalid UTF-8 sequences become U+FFFD.
std::u16string FromUtf8(std::string_view text);
// ASCII-only convenience for literals and record-file keys.
std::u16string FromAscii(std::string_view text);
// Back again, for names made of ASCII alone (Korvel's own file and month
// names): each unit becomes its byte.
std::string ToAscii(std::u16string_view text);

}  // namespace platform
