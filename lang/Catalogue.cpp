/*
 * Finds a text by comparing ids, leaving the output empty when none matches.
 */
#include "lang/Catalogue.h"

namespace lang {

void LookUpMessage(const CatalogueEntry (&table)[kMessageCount], int id, std::u16string& out) {
  out.clear();
  for (const CatalogueEntry& entry : table) {
    if (entry.id == id) {
      out.assign(entry.text);
      return;
    }
  }
}

}  // namespace lang
