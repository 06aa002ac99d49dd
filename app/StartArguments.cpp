/*
 * Sorts the command line in one pass from left to right. The first help, version or unknown option
 * returns at once, and the files gathered so far are dropped; otherwise the action stays Run and
 * the files keep their order. Nothing is printed here, the answer goes back as text.
 */
#include "app/StartArguments.h"

namespace {

constexpr char kHelp[] = R"(Usage: korvel [RECORD_FILE...]
       korvel --help | --version

Converts record files of the access terminal (TIMEnnnn.TXT or USERnnnn.TXT)
into reports, in a dialog. The RECORD_FILEs given are put into the dialog's
record file field. Only one copy runs at a time; another one started
meanwhile hands its RECORD_FILEs to the running copy's field and ends.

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
  for (const std::string& arg : args) {
    // Only the first "--" is swallowed: "-- -a --" gives the files "-a" and "--".
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
      return {StartArguments::Action::Help, {}, kHelp};
    } else if (!optionsEnded && arg == "--version") {
      return {StartArguments::Action::Version, {}, std::string("korvel ") + KORVEL_VERSION + "\n"};
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      return UsageError("unknown option '" + arg + "'");
    } else {
      // A lone "-" and an empty argument also end up here, as the option test wants at least two
      // characters.
      result.recordFiles.push_back(arg);
    }
  }
  return result;
}
