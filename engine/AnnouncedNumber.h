// The number of records a first line announces after its total key, read
// as the line streams past: decimal digits after optional blanks and a
// sign, up to the first other character; 0 without digits. Out-of-range
// values stop at the int limits.
#pragma once

#include <string_view>

class AnnouncedNumber {
 public:
  // The bytes after the key, in order.
  void Feed(std::string_view bytes);
  int Value() const;

 private:
  enum class Stage { Blanks, Digits, Done };
  Stage m_Stage = Stage::Blanks;
  bool m_bNegative = false;
  long long m_nValue = 0;
};
