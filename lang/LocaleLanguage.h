// The language a program without a language dialog speaks when nobody named
// one: korvel-convert without --lang, and both programs' --help.
#pragma once

#include <string>

// LANG_JAPANESE or LANG_ENGLISH, from LANGUAGE, LC_ALL, LC_MESSAGES and
// LANG as gettext reads them; defaultLocale stands when none of the three
// locale variables is set ("C" on POSIX, the display language on Windows).
int LanguageFromEnvironment(const std::string& defaultLocale);
// The same as a yes or no, for code that cannot see the language codes
// (on Windows <windows.h> defines LANG_JAPANESE as a macro).
bool JapaneseFromEnvironment(const std::string& defaultLocale);
