/*
 * Parses a signed decimal number piece by piece: stage, sign and value stay in the object between
 * calls, so feeding "-1" and then "2)" gives -12.
 */
#include "engine/AnnouncedNumber.h"

#include <algorithm>
#include <climits>

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void AnnouncedNumber::Feed(std::string_view bytes) {
  for (size_t pos = 0; pos < bytes.size() && m_Stage != Stage::Done; ++pos) {
    const char c = bytes[pos];
    if (m_Stage == Stage::Blanks) {
      if (IsBlank(c)) continue;
      m_Stage = Stage::Digits;
      if (c == '+' || c == '-') {
        m_bNegative = c == '-';
        continue;
      }
    }
    if (!IsDigit(c)) {
      m_Stage = Stage::Done;
      break;
    }
    // Held at INT_MAX + 1, so long digit runs cannot overflow and -2147483648 still comes out
    // exact; Value() cuts the positive case to 2147483647.
    m_nValue = std::min<long long>(m_nValue * 10 + (c - '0'), static_cast<long long>(INT_MAX) + 1);
  }
}

int AnnouncedNumber::Value() const {
  if (m_bNegative) return static_cast<int>(std::max<long long>(-m_nValue, INT_MIN));
  return static_cast<int>(std::min<long long>(m_nValue, INT_MAX));
}
