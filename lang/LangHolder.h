// Owns the one language object chosen at start. Users reach the object
// through the holder and test the pointer before every call.
#pragma once

#include "lang/LangBase.h"

class CLangHolder {
 public:
  explicit CLangHolder(CLangBase* lang = nullptr) : m_pLang(lang) {}
  ~CLangHolder() {
    delete m_pLang;
    m_pLang = nullptr;
  }
  CLangHolder(const CLangHolder&) = delete;
  CLangHolder& operator=(const CLangHolder&) = delete;

  CLangBase* m_pLang;
};

// The language list offered at start, in this order.
enum LanguageCode : int { LANG_JAPANESE = 0, LANG_ENGLISH = 1 };
// A new language object for the code, or null for an unknown code.
CLangBase* CreateLanguage(int code);
