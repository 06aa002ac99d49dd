// The two message tables behind GetString.
#pragma once

#include <string_view>

#include "lang/LangBase.h"

namespace lang {

struct CatalogueEntry {
  int id;
  std::u16string_view text;
};

// Entry k holds id k + 1. Constant-initialised, so both tables are complete
// before any static constructor or thread can ask for a text.
extern const CatalogueEntry kEnglishCatalogue[kMessageCount];
extern const CatalogueEntry kJapaneseCatalogue[kMessageCount];
// The texts of the optional outputs: entry k holds id kFirstViewMessage + k.
extern const CatalogueEntry kEnglishViewTexts[kViewMessageCount];
extern const CatalogueEntry kJapaneseViewTexts[kViewMessageCount];

}  // namespace lang
