#include "ui/FileBrowser.h"

#include <sys/wait.h>
#include <unistd.h>

#include "platform/RetryOnInterrupt.h"

void OpenInFileBrowser(const std::string& folder, const std::string& program) {
  // Everything the children use is made before fork: between fork and exec
  // a child of a threaded process may only make async-signal-safe calls.
  const char* argv[] = {program.empty() ? "xdg-open" : program.c_str(), folder.c_str(), nullptr};

  // Fork twice so the browser is adopted by init and never left a zombie,
  // and so this thread waits only for the short-lived middle child.
  const pid_t middle = fork();
  if (middle < 0) return;
  if (middle == 0) {
    const pid_t browser = fork();
    if (browser == 0) {
      execvp(argv[0], const_cast<char* const*>(argv));
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  platform::RetryOnInterrupt([&] { return waitpid(middle, &status, 0); });
}
