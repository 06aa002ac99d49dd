/*
 * Converts text between UTF-16 and UTF-8, and between UTF-16 units and single bytes. The UTF-8
 * pair goes by way of code points: surrogate pairs or multi-byte sequences are gathered into a
 * char32_t, which PutUtf8 or PutUtf16 then spells in the other form. Broken input there does not
 * stop the conversion but leaves U+FFFD in the result. The byte-wise pair maps one element to one
 * element and checks nothing.
 */
#include "platform/Utf.h"

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void PutUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void PutUtf16(char32_t c, std::u16string& out) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    // U+1F600 leaves 0xF600 here, whose upper bits give 0xD83D and lower ten bits 0xDE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (c >> 10));
    out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
  }
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The range the second byte of a sequence may take, which rules out overlong
// forms, surrogates and code points above U+10FFFF.
bool SecondByteFits(unsigned char lead, unsigned char b) {
  switch (lead) {
    case 0xE0: return b >= 0xA0 && b <= 0xBF;
    case 0xED: return b >= 0x80 && b <= 0x9F;
    case 0xF0: return b >= 0x90 && b <= 0xBF;
    case 0xF4: return b >= 0x80 && b <= 0x8F;
    default: return IsContinuation(b);
  }
}

}  // namespace

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t u = text[i];
    // A high surrogate as the last unit has no partner to look at, so it falls through to the
    // replacement.
    if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      u = 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
      u = kReplacement;
    }
    PutUtf8(u, out);
  }
  return out;
}

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  // Enough for any input, since no sequence gives more units than it has bytes.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += static_cast<char16_t>(lead);
      ++i;
      continue;
    }
    size_t length;
    char32_t c;
    // 0xC0 and 0xC1 could only begin overlong forms, so they are refused along with stray
    // continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      c = lead & 0x07;
    } else {
      out += static_cast<char16_t>(kReplacement);
      ++i;
      continue;
    }
    // One replacement for the longest valid beginning of a broken sequence.
    size_t taken = 1;
    // E2 82 41 stops at 41 with taken at 2: one U+FFFD comes out, and 41 is then read afresh as
    // "A".
    while (taken < length && i + taken < text.size()) {
      const auto b = static_cast<unsigned char>(text[i + taken]);
      if (taken == 1 ? !SecondByteFits(lead, b) : !IsContinuation(b)) break;
      c = (c << 6) | (b & 0x3F);
      ++taken;
    }
    PutUtf16(taken == length ? c : kReplacement, out);
    i += taken;
  }
  return out;
}

std::u16string FromAscii(std::string_view text) {
  // Each byte stands for the unit of the same value, as record-file bytes do.
  std::u16string out(text.size(), u'\0');
  // Without the unsigned cast, a signed char 0xE9 would widen to 0xFFE9.
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<unsigned char>(text[i]);
  return out;
}

std::string ToAscii(std::u16string_view text) {
  std::string out(text.size(), '\0');
  // Only the low byte survives, so U+0141 would come out as "A".
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(text[i]);
  return out;
}

}  // namespace platform
