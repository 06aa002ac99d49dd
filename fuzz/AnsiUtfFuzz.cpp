// The text conversions at the program's edges. The input is read both as
// UTF-8 bytes and as UTF-16 units:
// - FromUtf8 then ToUtf8 gives the input back exactly when it is valid UTF-8,
//   and ToUtf8 gives valid UTF-8 always;
// - ToUtf8 then FromUtf8 gives the units back, unpaired surrogates as U+FFFD;
// - ToAnsi converts unit by unit (units below 0x100 as that byte), a text cut
//   to a buffer ends on a whole character with a NUL, and what CP932 writes
//   reads back as the same character.
#include <iconv.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "platform/AnsiCodec.h"
#include "platform/Utf.h"
#include "support/FuzzCheck.h"

using namespace platform;

namespace {

bool IsSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDFFF; }

// Converts with iconv; false when the input is not valid in the source code.
bool Iconv(const char* to, const char* from, std::string_view in, std::string& out) {
  iconv_t cd = iconv_open(to, from);
  FUZZ_CHECK(cd != reinterpret_cast<iconv_t>(-1));
  out.assign(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  const bool ok =
      iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1) && srcLeft == 0;
  iconv_close(cd);
  out.resize(out.size() - dstLeft);
  return ok;
}

const char* Utf16Native() {
  return std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
}

bool IsValidUtf8(std::string_view bytes) {
  std::string ignored;
  return Iconv(Utf16Native(), "UTF-8", bytes, ignored);
}

void CheckUtf8(std::string_view bytes) {
  const std::u16string units = FromUtf8(bytes);
  for (size_t i = 0; i < units.size(); ++i) {
    // FromUtf8 makes only whole pairs.
    if (units[i] >= 0xD800 && units[i] <= 0xDBFF) {
      FUZZ_CHECK(i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF);
      ++i;
    } else {
      FUZZ_CHECK(!IsSurrogate(units[i]));
    }
  }
  const std::string again = ToUtf8(units);
  FUZZ_CHECK(IsValidUtf8(again));
  FUZZ_CHECK((again == bytes) == IsValidUtf8(bytes));
}

void CheckUtf16(const std::u16string& units) {
  const std::string bytes = ToUtf8(units);
  FUZZ_CHECK(IsValidUtf8(bytes));
  std::u16string expected = units;
  for (size_t i = 0; i < expected.size(); ++i) {
    const bool high = expected[i] >= 0xD800 && expected[i] <= 0xDBFF;
    if (high && i + 1 < expected.size() && expected[i + 1] >= 0xDC00 && expected[i + 1] <= 0xDFFF) {
      ++i;
    } else if (IsSurrogate(expected[i])) {
      expected[i] = 0xFFFD;
    }
  }
  FUZZ_CHECK(FromUtf8(bytes) == expected);
}

void CheckAnsi(const std::u16string& units, size_t bufferSize) {
  std::vector<std::string> pieces;
  std::string joined;
  for (const char16_t unit : units) {
    pieces.push_back(ToAnsi(std::u16string_view(&unit, 1)));
    const std::string& piece = pieces.back();
    FUZZ_CHECK(piece.size() == 1 || piece.size() == 2);
    if (unit < 0x100) FUZZ_CHECK(piece == std::string(1, static_cast<char>(unit)));
    if (unit >= 0x100 && piece != "?") {
      // CP932 bytes read back as a character that converts to them again.
      std::string back;
      FUZZ_CHECK(Iconv(Utf16Native(), "CP932", piece, back));
      FUZZ_CHECK(back.size() == 2);
      std::u16string decoded(1, u'\0');
      std::memcpy(decoded.data(), back.data(), 2);
      FUZZ_CHECK(ToAnsi(decoded) == piece);
    }
    joined += piece;
  }
  FUZZ_CHECK(ToAnsi(units) == joined);

  // Cut to the buffer: the whole characters that fit, then a NUL.
  std::string expected;
  for (const std::string& piece : pieces) {
    if (expected.size() + piece.size() > bufferSize - 1) break;
    expected += piece;
  }
  std::vector<char> out(bufferSize + 1, '\x5A');
  const size_t n = ToAnsi(units, out.data(), bufferSize);
  FUZZ_CHECK(n == expected.size());
  FUZZ_CHECK(std::string(out.data(), n) == expected);
  FUZZ_CHECK(out[n] == '\0' && out[bufferSize] == '\x5A');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 2048) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  CheckUtf8(bytes);

  std::u16string units(bytes.size() / 2, u'\0');
  std::memcpy(units.data(), bytes.data(), units.size() * 2);
  CheckUtf16(units);
  // The first byte chooses the buffer, from 1 byte to room for everything.
  const size_t bufferSize = 1 + data[0] % (units.size() * 2 + 2);
  CheckAnsi(units, bufferSize);
  CheckAnsi(FromUtf8(bytes), bufferSize);
  return 0;
}
