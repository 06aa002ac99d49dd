// korvel's entry on Linux: what needs no window is answered before the
// toolkit looks for a display, so --help and --version work without one.
#include <cstdio>
#include <string>
#include <vector>

#include <wx/app.h>

#include "app/StartArguments.h"

namespace {

bool Print(std::FILE* stream, const std::string& text) {
  const bool whole = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fflush(stream) == 0 && whole;
}

}  // namespace

int main(int argc, char** argv) {
  const StartArguments start =
      ParseStartArguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  switch (start.action) {
    case StartArguments::Action::Run: break;
    case StartArguments::Action::Help:
    case StartArguments::Action::Version: return Print(stdout, start.text) ? 0 : 1;
    case StartArguments::Action::UsageError: Print(stderr, start.text); return kExitUsage;
  }
  wxDISABLE_DEBUG_SUPPORT();
  return wxEntry(argc, argv);
}
