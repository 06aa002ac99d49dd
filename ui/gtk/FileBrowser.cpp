#include "ui/FileBrowser.h"

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/RetryOnInterrupt.h"

namespace {

// How long xdg-open may take to say that nothing opens the page.
constexpr int kPageAnswerSeconds = 5;
constexpr int kPollsPerSecond = 10;

// Runs child in a process of its own that init adopts: fork twice, so the
// browser is never left a zombie and this thread waits only for the
// short-lived middle child. Everything the children use is made before the
// call: between fork and exec a child of a threaded process may only make
// async-signal-safe calls.
template <class Child>
void RunDetached(const Child& child) {
  const pid_t middle = fork();
  if (middle < 0) return;
  if (middle == 0) {
    if (fork() == 0) child();
    _exit(0);
  }
  int status = 0;
  platform::RetryOnInterrupt([&] { return waitpid(middle, &status, 0); });
}

[[noreturn]] void Exec(const char* const* argv) {
  execvp(argv[0], const_cast<char* const*>(argv));
  _exit(127);
}

// True unless the opener ends with an error (or cannot start) in time.
bool PageOpens(const char* const* pageArgv) {
  const pid_t opener = fork();
  if (opener < 0) return false;
  if (opener == 0) Exec(pageArgv);
  const timespec poll{0, 1'000'000'000L / kPollsPerSecond};
  for (int polls = 0; polls < kPageAnswerSeconds * kPollsPerSecond; ++polls) {
    int status = 0;
    const pid_t ended = waitpid(opener, &status, WNOHANG);
    if (ended == opener) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ended < 0 && errno != EINTR) return true;
    nanosleep(&poll, nullptr);
  }
  return true;
}

}  // namespace

void OpenInFileBrowser(const std::string& folder, const std::string& program) {
  const char* argv[] = {program.empty() ? "xdg-open" : program.c_str(), folder.c_str(), nullptr};
  RunDetached([&argv] { Exec(argv); });
}

void OpenPageElseFolder(const std::string& page, const std::string& folder,
                        const std::string& program) {
  const char* opener = program.empty() ? "xdg-open" : program.c_str();
  const char* pageArgv[] = {opener, page.c_str(), nullptr};
  const char* folderArgv[] = {opener, folder.c_str(), nullptr};
  // The watch runs in the detached process, so the folder still opens after
  // the program has ended with its dialog.
  RunDetached([&] {
    if (!PageOpens(pageArgv)) Exec(folderArgv);
    _exit(0);
  });
}
