// The built program as a user starts it: one copy at a time, the lock given
// back however the program ends. Keys reach it through the X server
// (xdotool), as a user's would.
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "gui/support/ChildProcess.h"
#include "support/Process.h"
#include "support/RecordFiles.h"
#include "support/TempDir.h"
#include "ui/AppIdentity.h"

namespace gui_test {
namespace {

namespace fs = std::filesystem;

// Generous: a sanitizer build starts slowly on a busy machine.
constexpr int kStartSeconds = 120;

class AppStart : public testing::Test {
 protected:
  // A copy of the program with its own home, where the lock lives.
  std::unique_ptr<ChildProcess> Start() const {
    return std::make_unique<ChildProcess>(std::vector<std::string>{program_},
                                          std::vector<std::string>{"HOME=" + home_.str()});
  }

  // The lock names the process that holds it.
  bool LockHeldBy(pid_t pid) const {
    const fs::path lock = home_.path() / kInstanceName;
    if (!fs::exists(lock)) return false;
    return std::atoi(testing_support::ReadFile(lock).c_str()) == pid;
  }

  bool LockExists() const { return fs::exists(home_.path() / kInstanceName); }

  const std::string program_ = KORVEL_GUI_PROGRAM;
  testing_support::TempDir home_;
};

TEST_F(AppStart, SecondCopyEndsSilentlyWhileTheFirstRuns) {
  const auto first = Start();
  ASSERT_TRUE(WaitUntil([&] { return LockHeldBy(first->pid()); }, kStartSeconds))
      << "the first copy did not take the lock";

  const auto second = Start();
  const std::optional<int> status = second->WaitForExit(kStartSeconds);
  ASSERT_TRUE(status.has_value()) << "the second copy kept running";
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_TRUE(first->IsRunning()) << "the first copy is left as it was";
  EXPECT_TRUE(LockHeldBy(first->pid()));
}

TEST_F(AppStart, NewCopyStartsAfterTheFirstHasCrashed) {
  const auto first = Start();
  ASSERT_TRUE(WaitUntil([&] { return LockHeldBy(first->pid()); }, kStartSeconds));
  first->Kill(SIGKILL);

  const auto next = Start();
  EXPECT_TRUE(WaitUntil([&] { return LockHeldBy(next->pid()); }, kStartSeconds))
      << "the lock left by the crashed copy was not taken over";
  EXPECT_TRUE(next->IsRunning());
}

// Output of an xdotool command line, trailing blanks removed.
std::string XdoTool(const std::string& arguments) {
  std::string out;
  FILE* pipe = popen(("xdotool " + arguments + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  pclose(pipe);
  while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
  return out;
}

// The id of a visible window of the program titled Korvel (the language
// dialog or the main dialog) other than notThis, or empty if none shows.
std::string VisibleWindowOf(pid_t pid, const std::string& notThis = {}) {
  std::string found;
  const bool shown = WaitUntil(
      [&] {
        std::istringstream ids(
            XdoTool("search --onlyvisible --pid " + std::to_string(pid) + " --name '^Korvel$'"));
        for (std::string id; std::getline(ids, id);) {
          if (id != notThis) found = id;
        }
        return !found.empty();
      },
      kStartSeconds);
  return shown ? found : std::string();
}

void PressKeys(const std::string& window, const std::string& keys) {
  XdoTool("windowfocus --sync " + window + " key " + keys);
}

// How the operator ends the program: the keys for each window in turn.
struct Ending {
  const char* name;
  std::vector<const char*> keys;  // the keys for each window that shows
};

const Ending kEndings[] = {
    // The language list has the focus: Tab moves on to OK, Return takes the
    // preselected language; then Escape cancels the idle main dialog.
    {"NormalExit", {"Tab Return", "Escape"}},
    {"LanguageChoiceCancelled", {"Escape"}},
};

class AppEnd : public AppStart, public testing::WithParamInterface<Ending> {};

TEST_P(AppEnd, GivesTheLockBack) {
  const auto first = Start();
  ASSERT_TRUE(WaitUntil([&] { return LockHeldBy(first->pid()); }, kStartSeconds));
  std::string window;
  for (const char* keys : GetParam().keys) {
    window = VisibleWindowOf(first->pid(), window);
    ASSERT_FALSE(window.empty()) << "no window for " << keys;
    PressKeys(window, keys);
  }
  const std::optional<int> status = first->WaitForExit(kStartSeconds);
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_FALSE(LockExists());

  const auto next = Start();
  EXPECT_TRUE(WaitUntil([&] { return LockHeldBy(next->pid()); }, kStartSeconds));
}

INSTANTIATE_TEST_SUITE_P(Ways, AppEnd, testing::ValuesIn(kEndings),
                         [](const testing::TestParamInfo<Ending>& info) {
                           return std::string(info.param.name);
                         });

// What needs no window is answered on the terminal, with no display at all.
TEST_F(AppStart, AnswersItsCommandLineWithoutADisplay) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string outStart;  // how standard output begins
    std::string outEnd;    // and ends
    std::string errStart;  // how standard error begins
  };
  const Case cases[] = {
      {{"--help"}, 0, "Usage: korvel [RECORD_FILE]\n", "\nThe manual: man korvel\n", ""},
      {{"-h"}, 0, "Usage: korvel [RECORD_FILE]\n", "\nThe manual: man korvel\n", ""},
      {{"--version"}, 0, "korvel 2.0.0\n", "korvel 2.0.0\n", ""},
      {{"--frobnicate"}, 2, "", "", "korvel: unknown option '--frobnicate'\n"},
      {{"TIME0001.TXT", "TIME0002.TXT"}, 2, "", "", "korvel: only one record file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    std::vector<std::string> argv = {program_};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const testing_support::ProcessResult run =
        testing_support::RunProcess(argv, {"DISPLAY=", "WAYLAND_DISPLAY=", "HOME=" + home_.str()});
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(run.out.starts_with(c.outStart)) << run.out;
    EXPECT_TRUE(run.out.ends_with(c.outEnd)) << run.out;
    EXPECT_TRUE(run.err.starts_with(c.errStart)) << run.err;
    EXPECT_EQ(c.status == 0 ? run.err : run.out, "");
  }
  EXPECT_FALSE(LockExists()) << "no copy ran";
}

// The file given on the command line is in the record field once the
// language is chosen: with a save folder typed in, OK converts that file.
TEST_F(AppStart, RecordFileArgumentFillsTheRecordField) {
  fs::create_directories(home_.path() / "in");
  fs::create_directories(home_.path() / "out");
  const fs::path record = home_.path() / "in" / "USER0001.TXT";
  testing_support::WriteFile(record, testing_support::UserLine("7", "Sato", "face") + "\r\n)");
  // Named as a user in that folder would, relative to the working folder.
  const auto program = std::make_unique<ChildProcess>(
      std::vector<std::string>{"/usr/bin/env", "-C", record.parent_path().string(), program_,
                               record.filename().string()},
      std::vector<std::string>{"HOME=" + home_.str()});
  const std::string language = VisibleWindowOf(program->pid());
  ASSERT_FALSE(language.empty()) << "no language dialog";
  PressKeys(language, "Tab Return");
  const std::string dialog = VisibleWindowOf(program->pid(), language);
  ASSERT_FALSE(dialog.empty()) << "no main dialog";
  // The record field has the focus; the save folder field is two tabs on.
  PressKeys(dialog, "Tab Tab");
  XdoTool("type --delay 10 '" + (home_.path() / "out").string() + "'");
  PressKeys(dialog, "Return");
  EXPECT_TRUE(
      WaitUntil([&] { return fs::exists(home_.path() / "out" / "USER0001" / "UserList.txt"); },
                kStartSeconds))
      << "the job did not convert the file given";
}

}  // namespace
}  // namespace gui_test
