// How wide a text shows, in columns of a fixed-width character: one for
// most letters, two for a wide one. Which letters are wide depends on the
// reader of the text, so each caller names its rule.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

enum class WideLetters {
  // A terminal's: the East Asian wide and fullwidth letters of the Basic
  // Multilingual Plane; a letter beyond it counts one.
  EastAsian,
  // An estimate for a spreadsheet's column and the help's layout: every
  // letter from U+1000 on, '€' too.
  FromU1000,
};

// text: UTF-8.
size_t DisplayWidth(std::string_view text, WideLetters wide);

}  // namespace platform
