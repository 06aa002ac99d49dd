// The choice of language at start.
#pragma once

#include <memory>

#include "lang/LangHolder.h"

struct LanguageEntry {
  int code;
  const char* name;
};

// Offered in this order; the names are English whatever is chosen.
inline constexpr LanguageEntry kLanguageList[] = {
    {LANG_JAPANESE, "Japanese"},
    {LANG_ENGLISH, "English"},
};

// Runs the language dialog and returns a new holder with the chosen
// language, or with none; chosen becomes 1 when a language was chosen.
std::unique_ptr<CLangHolder> SelectLanguage(int& chosen);
