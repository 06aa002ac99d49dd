// Holds the one language object chosen at start. Users reach the object
// through the holder and test the pointer before every call.
#pragma once

#include <memory>

#include "lang/LangBase.h"

class CLangHolder {
 public:
  explicit CLangHolder(std::unique_ptr<CLangBase> lang = nullptr) : m_pLang(std::move(lang)) {}

  std::unique_ptr<CLangBase> m_pLang;
};

// The language list offered at start, in this order.
enum LanguageCode : int { LANG_JAPANESE = 0, LANG_ENGLISH = 1 };
// A new language object for the code, or null for an unknown code.
std::unique_ptr<CLangBase> CreateLanguage(int code);
