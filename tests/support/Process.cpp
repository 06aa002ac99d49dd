/*
 * Starts a program with its standard streams redirected, follows it to its end and hands back its
 * status and output. The constructor forks and executes; standard output goes to a file in a
 * temporary folder, standard error to a second file or to a pseudo terminal. A child can be reaped
 * only once, so each way of waiting records the end through Reaped() and leaves the pid alone
 * afterwards. Terminal output is collected in terminalText_ while waiting, and FinishTerminal()
 * takes the rest and closes both sides once the child is gone.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <thread>

#include "platform/posix/SystemCall.h"
#include "support/TempDir.h"

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace testing_support {

namespace {

// "LANG=C" gives "LANG"; an entry without '=' counts as a name as a whole.
std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// A terminal whose slave side passes bytes as written (no LF to CR LF);
// with lines, its input is passed on line by line and Ctrl-D ends it, as
// at a shell's prompt, without echo.
void OpenTerminal(int& master, int& slave, bool lines) {
  // O_NOCTTY keeps this from becoming the test's own controlling terminal. The slave side can be
  // opened only after the unlock.
  master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    throw std::runtime_error("cannot open a pseudo terminal");
  }
  slave = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) throw std::runtime_error("cannot open the terminal's slave side");
  termios mode{};
  tcgetattr(slave, &mode);
  cfmakeraw(&mode);
  // Must follow cfmakeraw(), which switches line input off. IUTF8 lets the erase key take back a
  // whole character rather than one byte of it.
  if (lines) {
    mode.c_lflag |= ICANON;
    mode.c_iflag |= IUTF8;
    mode.c_cc[VEOF] = 4;
  }
  tcsetattr(slave, TCSANOW, &mode);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment, Streams streams)
    : streams_(streams) {
  // The test's entries come first and the first entry of a name wins, so "LANG=C" given here hides
  // an inherited LANG; everything else is inherited.
  std::vector<std::string> candidates = environment;
  for (char** inherited = environ; *inherited != nullptr; ++inherited) {
    candidates.emplace_back(*inherited);
  }
  std::set<std::string> names;
  std::vector<std::string> env;
  for (const std::string& entry : candidates) {
    if (names.insert(NameOf(entry)).second) env.push_back(entry);
  }

  std::string outPath;
  std::string errPath;
  int slave = -1;
  if (streams != Streams::Inherit) {
    capture_ = std::make_unique<TempDir>();
    outPath = (*capture_ / "out").string();
    errPath = (*capture_ / "err").string();
  }
  if (streams == Streams::ErrorTerminal || streams == Streams::Terminal) {
    OpenTerminal(terminal_, slave, streams == Streams::Terminal);
  }

  // Everything the child needs is built before fork: it only calls
  // async-signal-safe functions afterwards.
  std::vector<char*> args;
  // These arrays only point into argv and env, which outlive the exec. argv must hold at least the
  // program, since args[0] is what gets started.
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  envp.reserve(env.size() + 1);
  for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    if (streams != Streams::Inherit) {
      // Without a terminal for input the child reads from /dev/null and meets the end at once
      // instead of waiting for the test's own input.
      const int in = streams == Streams::Terminal ? slave : open("/dev/null", O_RDONLY);
      const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err =
          slave >= 0 ? slave : open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      // dup2's copies do not carry close-on-exec, so the terminal stays open in the new program as
      // its standard streams while the slave descriptor itself closes.
      dup2(in, STDIN_FILENO);
      dup2(out, STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
    }
    execvpe(args[0], args.data(), envp.data());
    // Reached only if the program could not be started; 127 is what a shell reports for a command
    // it cannot find.
    _exit(127);
  }
  // This side keeps the slave open: reading the master then never ends
  // early with EIO, and the end of the child's output is marked by a
  // sentinel written here once the child has ended.
  slave_ = slave;
}

ChildProcess::~ChildProcess() {
  // A child nobody waited for is killed and reaped, so a failing test leaves no process behind.
  if (!reaped_) Kill(SIGKILL);
  if (terminal_ >= 0) close(terminal_);
  if (slave_ >= 0) close(slave_);
}

void ChildProcess::Reaped(int status) {
  reaped_ = true;
  status_ = status;
}

int ChildProcess::Wait() {
  // A child writing to its terminal would block once the terminal is full.
  DrainTerminal();
  while (!reaped_) {
    int status = 0;
    const pid_t done = platform::RetryOnInterrupt([&] { return waitpid(pid_, &status, 0); });
    if (done == pid_) Reaped(status);
    if (done < 0) throw std::runtime_error("waitpid failed");
  }
  // An exit code as it is, a death by signal as a shell gives it: SIGKILL (9) becomes 137.
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

// Returns the raw status of waitpid, unlike Wait(): exit code 3 comes back as 768 and needs the
// WIFEXITED family of macros. At the deadline the child is left running. The terminal is not read
// here, so a child that fills it would not get to its end.
std::optional<int> ChildProcess::WaitForExit(int seconds) {
  constexpr auto kPollInterval = std::chrono::milliseconds(20);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!reaped_) {
    int status = 0;
    const pid_t done = platform::RetryOnInterrupt([&] { return waitpid(pid_, &status, WNOHANG); });
    if (done == pid_) {
      Reaped(status);
      break;
    }
    if (done < 0) return std::nullopt;
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
  return status_;
}

bool ChildProcess::IsRunning() {
  if (reaped_) return false;
  int status = 0;
  // Notices the end and reaps the child in the same step; the status is kept for a later Wait().
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  Reaped(status);
  return false;
}

void ChildProcess::Kill(int signal) {
  // Once reaped, the pid may belong to another process, which must not get the signal.
  if (reaped_) return;
  kill(pid_, signal);
  int status = 0;
  // Blocks until the child has ended, so a signal that it ignores would hold the test here.
  platform::RetryOnInterrupt([&] { return waitpid(pid_, &status, 0); });
  Reaped(status);
}

namespace {

// Written to the slave side after the child has been reaped; the pty keeps
// the order of writes, so everything the child wrote comes before it.
constexpr char kEndOfOutput[] = "\n<end of the child's output>\n";

}  // namespace

// Waits up to 20 ms. False means that nothing came in that time, not that the output is over.
bool ChildProcess::ReadTerminal() {
  constexpr int kPollMilliseconds = 20;
  pollfd ready{terminal_, POLLIN, 0};
  const int polled = platform::RetryOnInterrupt([&] { return poll(&ready, 1, kPollMilliseconds); });
  if (polled <= 0) return false;
  char buffer[4096];
  const ssize_t got =
      platform::RetryOnInterrupt([&] { return read(terminal_, buffer, sizeof buffer); });
  if (got <= 0) return false;
  terminalText_.append(buffer, static_cast<size_t>(got));
  return true;
}

// Call only after the child has been reaped and while the slave side is open. The mark may arrive
// in pieces, so it is looked for in all the text collected and not in the last read.
void ChildProcess::FinishTerminal() {
  const std::string mark = kEndOfOutput;
  if (write(slave_, mark.data(), mark.size()) != static_cast<ssize_t>(mark.size())) {
    throw std::runtime_error("cannot mark the end of the terminal's output");
  }
  size_t end = std::string::npos;
  while ((end = terminalText_.find(mark)) == std::string::npos) ReadTerminal();
  terminalText_.erase(end);
  close(terminal_);
  // From here on the terminal counts as gone: DrainTerminal() returns at once, and WaitForError()
  // and Type() throw.
  terminal_ = -1;
  close(slave_);
  slave_ = -1;
}

bool ChildProcess::WaitForError(const std::string& text) {
  if (terminal_ < 0) throw std::logic_error("stderr is no terminal");
  for (;;) {
    // Searches everything since the start, so a text that came before this call is found too.
    if (terminalText_.find(text) != std::string::npos) return true;
    // The child is only looked at when it wrote nothing for a moment.
    if (!ReadTerminal() && !IsRunning()) {
      FinishTerminal();
      // Looked for once more, since FinishTerminal() may have collected the child's last words.
      return terminalText_.find(text) != std::string::npos;
    }
  }
}

void ChildProcess::Type(const std::string& text) {
  if (terminal_ < 0) throw std::logic_error("no terminal");
  if (write(terminal_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    throw std::runtime_error("cannot type into the terminal");
  }
}

void ChildProcess::DrainTerminal() {
  if (terminal_ < 0) return;
  // The loop's work is in its condition: it goes on while there is output or, in a quiet moment,
  // while the child still runs.
  while (ReadTerminal() || IsRunning()) {
  }
  FinishTerminal();
}

std::string ChildProcess::Out() const { return ReadFile(*capture_ / "out"); }

std::string ChildProcess::Err() const {
  // Terminal text is complete only after Wait(); before that it holds what has been read so far.
  return streams_ == Streams::Capture ? ReadFile(*capture_ / "err") : terminalText_;
}

ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment) {
  ChildProcess child(argv, environment, Streams::Capture);
  ProcessResult result;
  result.status = child.Wait();
  result.out = child.Out();
  result.err = child.Err();
  return result;
}

std::string KorvelConvertPath() {
  const char* path = std::getenv("KORVEL_CONVERT");
  if (path == nullptr) throw std::runtime_error("KORVEL_CONVERT is not set");
  return path;
}

std::vector<std::string> ConvertCommand(const std::filesystem::path& record,
                                        const std::filesystem::path& save,
                                        const std::vector<std::string>& options) {
  std::vector<std::string> command{KorvelConvertPath(), "--lang=en", "--yes"};
  command.insert(command.end(), options.begin(), options.end());
  // The two paths come last, record file before save folder, after the fixed options and the
  // test's own.
  command.insert(command.end(), {record.string(), save.string()});
  return command;
}

}  // namespace testing_support
