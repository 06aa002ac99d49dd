// What korvel is asked on its command line: run the dialog, with record
// files for its field or not, or answer at once without a window.
#pragma once

#include <string>
#include <vector>

struct StartArguments {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  std::vector<std::string> recordFiles;  // Run: the files for the record field
  std::string text;                      // Help, Version, UsageError: what to print
};

// args: the arguments after the program's name, in UTF-8; japanese: the
// language of the help and the usage errors.
StartArguments ParseStartArguments(const std::vector<std::string>& args, bool japanese);

// The exit status of a usage error, as korvel-convert's.
inline constexpr int kExitUsage = 2;
