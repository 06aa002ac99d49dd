// The system's ANSI code page, CP932 here for both languages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Converts text to CP932. Units U+0080 to U+00FF, which only bytes of a
// record file produce, come out as that same byte; any other unit CP932
// cannot map becomes '?'.
std::string ToAnsi(std::u16string_view text);

// As ToAnsi, into out[0..size): at most size - 1 bytes and a NUL. Returns
// the number of bytes before the NUL; a text that does not fit is cut at a
// character boundary.
size_t ToAnsi(std::u16string_view text, char* out, size_t size);

// Reads CP932 bytes as text. A byte or pair that CP932 does not define
// becomes U+FFFD; an undefined pair whose second byte is ASCII gives that
// byte back as its own character, so nothing after it is lost.
std::u16string FromAnsi(std::string_view bytes);

}  // namespace platform
