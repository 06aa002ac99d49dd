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

}  // namespace lang
