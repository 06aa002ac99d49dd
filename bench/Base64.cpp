/*
 * Packs three bytes at a time into 24 bits and writes them as four 6-bit indexes into the
 * alphabet, with '=' filling up a short last group.
 */
#include "bench/Base64.h"

namespace bench {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

void EncodeBase64(const unsigned char* data, size_t size, char* out) {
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
  // Missing bytes count as zero bits: 0x4D alone gives indexes 19 and 16, so "TQ==".
  const unsigned group = (data[i] << 16) | (rest == 2 ? data[i + 1] << 8 : 0);
  *out++ = kAlphabet[(group >> 18) & 63];
  *out++ = kAlphabet[(group >> 12) & 63];
  *out++ = rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
  *out++ = '=';
}

}  // namespace bench
