/*
 * Forks and executes a program with a merged environment, watches it by polling waitpid, and
 * offers the same polling for an arbitrary condition. The constructor sets pid_ and reaped_, on
 * which the other methods rely: once reaped_ is true the system may give the pid to another
 * process, so Kill and the destructor no longer signal it.
 */
#include "gui/support/ChildProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

#include "platform/posix/SystemCall.h"

extern char** environ;

namespace gui_test {

namespace {
constexpr auto kPollInterval = std::chrono::milliseconds(20);

// An entry without '=' is its own name, since find then returns npos and substr takes the whole
// string.
std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// A sanitizer build of the program under test needs the same suppressions
// as the test; options already set are kept.
std::vector<std::string> SanitizerOptions() {
  // With TSAN_OPTIONS already set to "halt_on_error=1" the result is
  // "TSAN_OPTIONS=halt_on_error=1:suppressions=..."; unset, the part up to the colon is left out.
  const auto with = [](const char* name, const std::string& option) {
    const char* set = std::getenv(name);
    return std::string(name) + "=" + (set != nullptr ? std::string(set) + ":" : "") + option;
  };
  return {with("TSAN_OPTIONS", "suppressions=" KORVEL_GUI_TSAN_SUPPRESSIONS),
          with("LSAN_OPTIONS", "suppressions=" KORVEL_GUI_LSAN_SUPPRESSIONS)};
}
}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& extraEnv) {
  // Given entries first, then the sanitizer options, then the inherited
  // ones; the first entry of a name wins.
  std::vector<std::string> candidates = extraEnv;
  for (const std::string& option : SanitizerOptions()) candidates.push_back(option);
  for (char** inherited = environ; *inherited != nullptr; ++inherited) candidates.emplace_back(*inherited);
  std::set<std::string> names;
  std::vector<std::string> env;
  for (const std::string& entry : candidates) {
    // insert reports false for a name already taken, so a later duplicate is dropped.
    if (names.insert(NameOf(entry)).second) env.push_back(entry);
  }

  // Everything the child needs is built before fork.
  std::vector<char*> args;
  // The pointers borrow the strings of argv and env, so neither may change from here until exec.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);

  pid_ = fork();
  if (pid_ == 0) {
    // execvpe returns only on failure. _exit then ends the copy without running exit handlers or
    // flushing buffers inherited from the test process.
    execvpe(args[0], args.data(), envp.data());
    _exit(127);
  }
  // A failed fork leaves pid_ at -1, and kill(-1, ...) would signal every process the user may
  // signal; counting it as reaped prevents that.
  reaped_ = pid_ < 0;
}

ChildProcess::~ChildProcess() {
  if (!reaped_) Kill(SIGKILL);
}

std::optional<int> ChildProcess::WaitForExit(int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    int status = 0;
    // With WNOHANG a child that is still running gives 0, which matches neither test below and
    // leads to another poll.
    const pid_t done = platform::RetryOnInterrupt([&] { return waitpid(pid_, &status, WNOHANG); });
    if (done == pid_) {
      reaped_ = true;
      // This is the raw wait status, to be read with WIFEXITED and WEXITSTATUS: on Linux, exit
      // code 127 arrives as 32512.
      return status;
    }
    if (done < 0) return std::nullopt;
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

bool ChildProcess::IsRunning() {
  if (reaped_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  reaped_ = true;
  return false;
}

void ChildProcess::Kill(int signal) {
  if (reaped_) return;
  kill(pid_, signal);
  // Blocks until the child is gone, so a signal that the child handles or ignores keeps the caller
  // here.
  platform::RetryOnInterrupt([&] { return waitpid(pid_, nullptr, 0); });
  reaped_ = true;
}

bool WaitUntil(const std::function<bool()>& ready, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // ready() is asked before the clock, so a condition that already holds succeeds even with zero
  // seconds.
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

}  // namespace gui_test
