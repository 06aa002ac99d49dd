// Standard Base64 with '=' padding: the photo text a terminal writes.
#pragma once

#include <cstddef>

namespace bench {

// Characters of the text for size bytes: always a multiple of 4.
constexpr size_t Base64Length(size_t size) { return (size + 2) / 3 * 4; }

// Writes Base64Length(size) characters to out; no terminator.
void EncodeBase64(const unsigned char* data, size_t size, char* out);

}  // namespace bench
