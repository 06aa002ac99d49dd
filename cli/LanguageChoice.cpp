#include "cli/LanguageChoice.h"

#include "cli/Console.h"
#include "lang/LangHolder.h"
#include "lang/LocaleLanguage.h"

int ChosenLanguage(const std::vector<std::string>& arguments) {
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") break;
    std::string value;
    if (argument.starts_with("--lang=")) value = argument.substr(7);
    if (argument == "--lang" && i + 1 < arguments.size()) value = arguments[i + 1];
    if (value == "ja") return LANG_JAPANESE;
    if (value == "en") return LANG_ENGLISH;
  }
  return LanguageFromEnvironment(console::DefaultLocale());
}
