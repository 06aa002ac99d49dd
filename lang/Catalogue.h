// The two message tables behind GetString and the lookup they share.
#pragma once

#include <string>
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

// Replaces out with the text of id, or empties it when the table has no such id.
void LookUpMessage(const CatalogueEntry (&table)[kMessageCount], int id, std::u16string& out);

}  // namespace lang
