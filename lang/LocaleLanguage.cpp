#include "lang/LocaleLanguage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "lang/LangHolder.h"

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }

}  // namespace

// As gettext chooses: the locale is the first of LC_ALL, LC_MESSAGES and
// LANG that is set; LANGUAGE, a list like "ja_JP:en", comes before it
// unless the locale is C, whose output must not depend on it. With none
// set the system's default stands, LANGUAGE not counting either.
int LanguageFromEnvironment(const std::string& defaultLocale) {
  const char* locale = nullptr;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  if (locale == nullptr) return StartsWith(defaultLocale, "ja") ? LANG_JAPANESE : LANG_ENGLISH;
  if (std::strcmp(locale, "C") == 0 || StartsWith(locale, "C.") ||
      std::strcmp(locale, "POSIX") == 0) {
    return LANG_ENGLISH;
  }
  if (const char* list = std::getenv("LANGUAGE")) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const std::string_view entry = rest.substr(0, rest.find(':'));
      rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
      if (entry.starts_with("ja")) return LANG_JAPANESE;
      if (entry.starts_with("en")) return LANG_ENGLISH;
    }
  }
  return StartsWith(locale, "ja") ? LANG_JAPANESE : LANG_ENGLISH;
}

bool JapaneseFromEnvironment(const std::string& defaultLocale) {
  return LanguageFromEnvironment(defaultLocale) == LANG_JAPANESE;
}
