// The work area in which one piece of a report file is put together as
// UTF-16 before it goes out in the ANSI code page.
#pragma once

#include <cstddef>
#include <string_view>

namespace lang {

class ReportText {
 public:
  // 256 units; each append gets the room left before the last two, so the
  // text never holds more than 254 units. What does not fit is cut off.
  static constexpr size_t kCapacity = 256;
  static constexpr size_t kMaxLength = kCapacity - 2;

  void Append(std::u16string_view piece);
  void Append(char16_t unit);
  // A terminated string, read no further than the room left; null adds nothing.
  void AppendTerminated(const char16_t* text);
  void AppendRepeated(char16_t unit, size_t count);
  // The value as printf's "%0<minDigits>d" gives it: never cut, zero-filled.
  void AppendNumber(int value, int minDigits);

  std::u16string_view Text() const { return {m_Units, m_nLength}; }

  // The text and its NUL in the ANSI code page, within out's first size - 1
  // bytes (the last byte of out is left alone). A text too long for that is
  // cut at a character boundary and still terminated; with size 1 out
  // becomes the empty string, with size 0 or less nothing is written.
  void WriteAnsi(char* out, int size) const;

 private:
  size_t Room() const { return kMaxLength - m_nLength; }

  char16_t m_Units[kCapacity];
  size_t m_nLength = 0;
};

}  // namespace lang
