// Starting and watching a program as a user would, for the tests of the
// built executable and of the file browser launch.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gui_test {

// A started program; killed and reaped at the latest when this goes, so a
// failing test leaves nothing running.
class ChildProcess {
 public:
  // Starts argv[0] with argv, its environment being this process's with the
  // NAME=value entries of extraEnv in place of its own.
  explicit ChildProcess(const std::vector<std::string>& argv,
                        const std::vector<std::string>& extraEnv = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The wait status once it has ended, or nothing if it still runs after
  // seconds.
  std::optional<int> WaitForExit(int seconds);
  bool IsRunning();
  // Ends it with signal and reaps it.
  void Kill(int signal);

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// Waits up to seconds for ready() to hold; false if it never did.
bool WaitUntil(const std::function<bool()>& ready, int seconds);

}  // namespace gui_test
