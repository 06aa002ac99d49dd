// Starting and watching a program as a user would: the tests of the built
// executables (korvel-convert, korvel, the benchmark's generator) all start
// their programs through here.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class TempDir;

// Where the child's standard streams go.
enum class Streams {
  Inherit,        // this process's own
  Capture,        // stdin from /dev/null; stdout and stderr kept for Out() and Err()
  ErrorTerminal,  // as Capture, but stderr is a terminal (a pty) read through WaitForError
  Terminal,       // as ErrorTerminal, and stdin is that terminal too, typed into by Type
};

// A started program; killed and reaped at the latest when this goes, so a
// failing test leaves nothing running.
class ChildProcess {
 public:
  // Starts argv[0] (searched on PATH when it has no slash) with argv, its
  // environment being this process's with the NAME=value entries of
  // environment in place of its own (the first entry of a name wins).
  explicit ChildProcess(const std::vector<std::string>& argv,
                        const std::vector<std::string>& environment = {},
                        Streams streams = Streams::Inherit);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Waits until it ends; its exit status, or 128 + the signal that ended it.
  int Wait();
  // The wait status once it has ended, or nothing if it still runs after
  // seconds.
  std::optional<int> WaitForExit(int seconds);
  bool IsRunning();
  // Ends it with signal and reaps it.
  void Kill(int signal);

  // ErrorTerminal: reads the child's terminal until text has appeared;
  // false if the child closed it first. No clock: it waits on the output.
  bool WaitForError(const std::string& text);
  // Terminal: types text, as a person at the terminal would; a line is
  // passed on at its "\n", and "\x04" at a line's start ends the input.
  void Type(const std::string& text);

  // Capture and ErrorTerminal, after Wait: what it wrote.
  std::string Out() const;
  std::string Err() const;

 private:
  // Reads what the terminal holds, waiting a moment for it; false if
  // nothing came.
  bool ReadTerminal();
  // After the child has ended: reads the rest of its output and closes both sides.
  void FinishTerminal();
  void DrainTerminal();
  void Reaped(int status);

  Streams streams_;
  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = -1;
  std::unique_ptr<TempDir> capture_;
  int terminal_ = -1;  // the pty's master side
  int slave_ = -1;     // its slave side, kept open here too
  std::string terminalText_;
};

struct ProcessResult {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

// Runs argv to its end with stdin from /dev/null and stdout and stderr captured.
ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment = {});

// The built korvel-convert, from the environment the test runner sets.
std::string KorvelConvertPath();

// A command line that converts record into save in English, answering Yes
// to the count question; options come before the two paths.
std::vector<std::string> ConvertCommand(const std::filesystem::path& record,
                                        const std::filesystem::path& save,
                                        const std::vector<std::string>& options = {});

}  // namespace testing_support
