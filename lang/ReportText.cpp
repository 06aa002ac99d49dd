/*
 * Gathers a report piece in a fixed buffer and converts it once at the end. Each append clips
 * itself to Room(), so m_nLength never passes kMaxLength and the subtraction in Room() cannot
 * wrap.
 */
#include "lang/ReportText.h"

#include <algorithm>
#include <cstdio>

#include "platform/AnsiCodec.h"

namespace lang {

void ReportText::Append(std::u16string_view piece) {
  const size_t n = std::min(piece.size(), Room());
  std::copy_n(piece.data(), n, m_Units + m_nLength);
  m_nLength += n;
}

void ReportText::Append(char16_t unit) {
  if (Room() > 0) m_Units[m_nLength++] = unit;
}

void ReportText::AppendTerminated(const char16_t* text) {
  if (text == nullptr) return;
  while (*text != u'\0' && Room() > 0) m_Units[m_nLength++] = *text++;
}

void ReportText::AppendRepeated(char16_t unit, size_t count) {
  const size_t n = std::min(count, Room());
  std::fill_n(m_Units + m_nLength, n, unit);
  m_nLength += n;
}

// A minus sign counts towards the width: -5 with minDigits 4 gives -005.
void ReportText::AppendNumber(int value, int minDigits) {
  char digits[32];
  const int n = std::snprintf(digits, sizeof digits, "%0*d", minDigits, value);
  // snprintf returns the length it wanted, which can exceed the buffer, so the second test stops
  // at the 31 characters really stored.
  for (int i = 0; i < n && i < static_cast<int>(sizeof digits) - 1; ++i) {
    Append(static_cast<char16_t>(digits[i]));
  }
}

void ReportText::WriteAnsi(char* out, int size) const {
  if (out == nullptr || size <= 0) return;
  // Passing size - 1 = 0 on would make ToAnsi write nothing, not even the NUL.
  if (size == 1) {
    out[0] = '\0';
    return;
  }
  // ToAnsi takes its NUL out of the reduced size: with size 10, at most 8 bytes of text and the
  // NUL.
  platform::ToAnsi(Text(), out, static_cast<size_t>(size) - 1);
}

}  // namespace lang
