// korvel's entry on Linux: what needs no window is answered before the
// toolkit looks for a display, so --help and --version work without one;
// without a display it says so in one line, as a tool would.
#include <cstdio>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "app/StartArguments.h"
#include "lang/LocaleLanguage.h"

namespace {

constexpr int kExitNoDisplay = 1;
constexpr char kNoDisplay[] =
    "korvel: no display found; korvel-convert converts record files without one\n";

bool Print(std::FILE* stream, const std::string& text) {
  const bool whole = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fflush(stream) == 0 && whole;
}

// wxEntry's own course, with the toolkit's start checked first: its
// complaint about the display would come with a time stamp and status 255.
int RunApplication(int& argc, char** argv) {
  bool started = false;
  {
    wxLogNull quiet;
    started = wxEntryStart(argc, argv);
  }
  if (!started) {
    Print(stderr, kNoDisplay);
    return kExitNoDisplay;
  }
  int status = -1;
  if (wxTheApp->CallOnInit()) {
    status = wxTheApp->OnRun();
    wxTheApp->OnExit();
  }
  wxEntryCleanup();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // The help speaks the desktop's language, as korvel-convert's does.
  const StartArguments start =
      ParseStartArguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc),
                          JapaneseFromEnvironment("C"));
  switch (start.action) {
    case StartArguments::Action::Run: break;
    case StartArguments::Action::Help:
    case StartArguments::Action::Version: return Print(stdout, start.text) ? 0 : 1;
    case StartArguments::Action::UsageError: Print(stderr, start.text); return kExitUsage;
  }
  wxDISABLE_DEBUG_SUPPORT();
  return RunApplication(argc, argv);
}
