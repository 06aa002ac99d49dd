#include "app/StartArguments.h"

namespace {

constexpr char kHelp[] = R"(Usage: korvel [RECORD_FILE]
       korvel --help | --version

Converts a record file of the access terminal (TIMEnnnn.TXT or USERnnnn.TXT)
into reports, in a dialog. RECORD_FILE, when given, is put into the dialog's
record file field. Only one copy runs at a time; another one started
meanwhile ends at once.

Options:
  -h, --help  Print this help and exit
  --version   Print the version and exit

Without a window: korvel-convert (see korvel-convert --help).
The manual: man korvel
)";

StartArguments UsageError(const std::string& problem) {
  return {StartArguments::Action::UsageError,
          {},
          "korvel: " + problem + "\nTry 'korvel --help' for more information.\n"};
}

}  // namespace

StartArguments ParseStartArguments(const std::vector<std::string>& args) {
  StartArguments result;
  bool optionsEnded = false;
  bool haveFile = false;
  for (const std::string& arg : args) {
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
      return {StartArguments::Action::Help, {}, kHelp};
    } else if (!optionsEnded && arg == "--version") {
      return {StartArguments::Action::Version, {}, std::string("korvel ") + KORVEL_VERSION + "\n"};
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      return UsageError("unknown option '" + arg + "'");
    } else if (haveFile) {
      return UsageError("only one record file can be given");
    } else {
      result.recordFile = arg;
      haveFile = true;
    }
  }
  return result;
}
