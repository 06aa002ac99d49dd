#include "lang/LangHolder.h"

CLangBase* CreateLanguage(int code) {
  switch (code) {
    case LANG_JAPANESE:
      return new CLangJpn;
    case LANG_ENGLISH:
      return new CLangEng;
    default:
      return nullptr;
  }
}
