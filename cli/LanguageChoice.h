// The language korvel-convert speaks, decided once from the whole command
// line, so the help and a usage error speak it as the job would.
#pragma once

#include <string>
#include <vector>

// LANG_JAPANESE or LANG_ENGLISH: the first valid --lang before "--",
// wherever it stands, else the environment's.
int ChosenLanguage(const std::vector<std::string>& arguments);

// Every value given to --lang before "--" (--lang=VALUE or --lang VALUE),
// in order.
std::vector<std::string> LanguageValues(const std::vector<std::string>& arguments);
