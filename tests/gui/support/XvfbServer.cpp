/*
 * Runs a private Xvfb as a child process for as long as the object lives. The constructor forks,
 * the child execs Xvfb with the write end of a pipe as its -displayfd, and the parent waits on the
 * read end for the display number before it sets DISPLAY. The destructor stops the child with
 * SIGTERM and reaps it.
 */
#include "gui/support/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/posix/SystemCall.h"

namespace gui_test {

namespace {

constexpr int kStartTimeoutMs = 30000;

// Reads the display number Xvfb writes to its -displayfd, up to the line end.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    // The limit applies to each wait for a byte, not to the whole number; a timeout drops the
    // digits read so far.
    const int polled = platform::RetryOnInterrupt([&] { return poll(&ready, 1, kStartTimeoutMs); });
    if (polled <= 0) return {};
    char c = 0;
    const ssize_t got = platform::RetryOnInterrupt([&] { return read(fd, &c, 1); });
    if (got <= 0 || c == '\n') return number;
    number += c;
  }
}

}  // namespace

XvfbServer::XvfbServer() {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const std::string fdText = std::to_string(fds[1]);
  const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // The server goes when the test goes, however the test ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    close(fds[0]);
    if (devNull >= 0) {
      dup2(devNull, STDIN_FILENO);
      dup2(devNull, STDOUT_FILENO);
      dup2(devNull, STDERR_FILENO);
    }
    execlp("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", "1280x1024x24",
           "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // With the parent's copy closed, a child that exits early ends the pipe, so the read returns at
  // once instead of waiting out the timeout.
  close(fds[1]);
  if (devNull >= 0) close(devNull);
  const std::string number = ReadDisplayNumber(fds[0]);
  close(fds[0]);
  if (number.empty()) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
  }
  display_ = ":" + number;
  setenv("DISPLAY", display_.c_str(), 1);
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  platform::RetryOnInterrupt([&] { return waitpid(pid_, nullptr, 0); });
}

}  // namespace gui_test
