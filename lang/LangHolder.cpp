/*
 * Makes a fresh language object for a start-up code; any other code yields null, so callers must
 * test the result.
 */
#include "lang/LangHolder.h"

std::unique_ptr<CLangBase> CreateLanguage(int code) {
  switch (code) {
    case LANG_JAPANESE: return std::make_unique<CLangJpn>();
    case LANG_ENGLISH: return std::make_unique<CLangEng>();
    default: return nullptr;
  }
}
