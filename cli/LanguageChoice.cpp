/*
 * Scans the raw arguments for language values up to "--" and takes the first known one, falling
 * back to the environment's locale.
 */
#include "cli/LanguageChoice.h"

#include "cli/Console.h"
#include "lang/LangHolder.h"
#include "lang/LocaleLanguage.h"

std::vector<std::string> LanguageValues(const std::vector<std::string>& arguments) {
  std::vector<std::string> values;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") break;
    if (argument.starts_with("--lang=")) values.push_back(argument.substr(7));
    // The value is scanned again as an argument itself: "--lang --lang=en" gives "--lang=en", then
    // "en".
    if (argument == "--lang" && i + 1 < arguments.size()) values.push_back(arguments[i + 1]);
  }
  return values;
}

int ChosenLanguage(const std::vector<std::string>& arguments) {
  for (const std::string& value : LanguageValues(arguments)) {
    if (value == "ja") return LANG_JAPANESE;
    if (value == "en") return LANG_ENGLISH;
  }
  return LanguageFromEnvironment(console::DefaultLocale());
}
