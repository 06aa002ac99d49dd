// Standard Base64 with '=' padding: the photo text a terminal writes. The
// benchmark's generator and the tests' fixtures both encode with it.
#pragma once

#include <cstddef>

namespace bench {

// Characters of the text for size bytes: always a multiple of 4.
constexpr size_t Base64Length(size_t size) { return (size + 2) / 3 * 4; }

// Writes Base64Length(size) characters to out; no terminator.
inline void EncodeBase64(const unsigned char* data, size_t size, char* out) {
  constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    const unsigned group = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    *out++ = kAlphabet[(group >> 18) & 63];
    *out++ = kAlphabet[(group >> 12) & 63];
    *out++ = kAlphabet[(group >> 6) & 63];
    *out++ = kAlphabet[group & 63];
  }
  const size_t rest = size - i;
  if (rest == 0) return;
  const unsigned group = (data[i] << 16) | (rest == 2 ? data[i + 1] << 8 : 0);
  *out++ = kAlphabet[(group >> 18) & 63];
  *out++ = kAlphabet[(group >> 12) & 63];
  *out++ = rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
  *out++ = '=';
}

}  // namespace bench
