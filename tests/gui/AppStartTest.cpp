// The built program as a user starts it: one copy at a time, the lock given
// back however the program ends. Keys reach it through the X server
// (xdotool), as a user's would.
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "gui/support/ChildProcess.h"
#include "gui/support/JobFiles.h"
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
  // A user of the test's own: home, runtime folder (where the lock lives)
  // and temporary folder; the configuration folder the default under home.
  // Entries of extra come first and win.
  std::vector<std::string> UserEnv(std::vector<std::string> extra = {}) const {
    for (const std::string& entry : {"HOME=" + home_.str(), "XDG_RUNTIME_DIR=" + runtime_.str(),
                                     std::string("XDG_CONFIG_HOME="),
                                     std::string("XDG_CACHE_HOME="), "TMPDIR=" + temp_.str()}) {
      extra.push_back(entry);
    }
    return extra;
  }

  std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& extraEnv = {}) const {
    return std::make_unique<ChildProcess>(std::vector<std::string>{program_}, UserEnv(extraEnv));
  }

  // The lock names the process that holds it.
  static bool LockHeldBy(const fs::path& lock, pid_t pid) {
    if (!fs::exists(lock)) return false;
    return std::atoi(testing_support::ReadFile(lock).c_str()) == pid;
  }
  bool LockHeldBy(pid_t pid) const { return LockHeldBy(runtime_.path() / kInstanceName, pid); }

  bool LockExists() const { return fs::exists(runtime_.path() / kInstanceName); }

  // A user file in home's in/ and an empty out/ beside it.
  fs::path UserFileToConvert() const {
    fs::create_directories(home_.path() / "in");
    fs::create_directories(home_.path() / "out");
    fs::path record = home_.path() / "in" / "USER0001.TXT";
    testing_support::WriteFile(record, testing_support::UserLine("7", "Sato", "face") + "\r\n)");
    return record;
  }

  // korvel given record by its name alone, from its folder, as a user in
  // that folder would name it.
  std::unique_ptr<ChildProcess> StartWithFile(const fs::path& record) const {
    return std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/env", "-C", record.parent_path().string(), program_,
                                 record.filename().string()},
        UserEnv());
  }

  const std::string program_ = KORVEL_GUI_PROGRAM;
  testing_support::TempDir home_;
  testing_support::TempDir runtime_;
  testing_support::TempDir temp_;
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

// Chooses the language in the language window of pid, types out into the
// save folder field and presses OK; true once out holds the user list.
bool ConvertFromTheDialog(pid_t pid, const std::string& language, const fs::path& out) {
  PressKeys(language, "Tab Return");
  const std::string dialog = VisibleWindowOf(pid, language);
  if (dialog.empty()) return false;
  // The record field has the focus; the save folder field is two tabs on.
  PressKeys(dialog, "Tab Tab");
  XdoTool("type --delay 10 '" + out.string() + "'");
  PressKeys(dialog, "Return");
  return WaitUntil([&] { return fs::exists(out / "USER0001" / "UserList.txt"); }, kStartSeconds);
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
    const char* lang;  // LANG; the other locale variables are unset
    int status;
    std::string outStart;  // how standard output begins
    std::string outEnd;    // and ends
    std::string errStart;  // how standard error begins
  };
  // In the desktop's language, with none of the other's letters.
  const char* ja = "ja_JP.UTF-8";
  const Case cases[] = {
      {{"--help"}, "C", 0, "Usage: korvel [RECORD_FILE...]\n", "\nThe manual: man korvel\n", ""},
      {{"-h"}, "C", 0, "Usage: korvel [RECORD_FILE...]\n", "\nThe manual: man korvel\n", ""},
      {{"--version"}, "C", 0, "korvel 2.0.0\n", "korvel 2.0.0\n", ""},
      {{"--frobnicate"}, "C", 2, "", "", "korvel: unknown option '--frobnicate'\n"},
      {{"TIME0001.TXT", "--bad"}, "C", 2, "", "", "korvel: unknown option '--bad'\n"},
      {{"--help"},
       ja,
       0,
       "使い方: korvel [履歴ファイル（複数可）]\n",
       "\nマニュアル: man korvel\n",
       ""},
      {{"--frobnicate"},
       ja,
       2,
       "",
       "",
       "korvel: 不明なオプション「--frobnicate」です\n詳しくは「korvel "
       "--help」で確かめてください。\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.lang);
    std::vector<std::string> argv = {program_};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const testing_support::ProcessResult run = testing_support::RunProcess(
        argv, UserEnv({"DISPLAY=", "WAYLAND_DISPLAY=", "LC_ALL=", "LC_MESSAGES=",
                       std::string("LANG=") + c.lang, "LANGUAGE="}));
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(run.out.starts_with(c.outStart)) << run.out;
    EXPECT_TRUE(run.out.ends_with(c.outEnd)) << run.out;
    EXPECT_TRUE(run.err.starts_with(c.errStart)) << run.err;
    EXPECT_EQ(c.status == 0 ? run.err : run.out, "");
    const std::string& text = c.status == 0 ? run.out : run.err;
    if (c.lang == ja) {
      for (const char* english : {"Usage", "Options", "Print", "unknown", "Try"}) {
        EXPECT_EQ(text.find(english), std::string::npos) << english;
      }
    }
  }
  EXPECT_FALSE(LockExists()) << "no copy ran";
}

// Without a display the program says so in one line, naming the tool that
// needs none, instead of the toolkit's time-stamped complaint.
TEST_F(AppStart, WithoutADisplaySaysSoInOneLine) {
  const testing_support::ProcessResult run =
      testing_support::RunProcess({program_}, UserEnv({"DISPLAY=", "WAYLAND_DISPLAY="}));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "korvel: no display found; korvel-convert converts record files without one\n");
  EXPECT_FALSE(LockExists());
}

// The lock is the user's own: in the runtime folder when that is the user's
// with mode 0700, else in ~/.cache/korvel, made 0700; never in the
// temporary folder, where anyone can make names.
TEST_F(AppStart, LockLivesInAFolderOfTheUsersOwn) {
  const fs::path cache = home_.path() / ".cache" / "korvel";
  const fs::path open = runtime_.path() / "open";
  fs::create_directories(open);
  fs::permissions(open, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  fs::create_directory_symlink(runtime_.path(), runtime_.path() / "link");
  struct Case {
    std::string runtime;  // XDG_RUNTIME_DIR
    fs::path lock;
  };
  const Case cases[] = {
      {runtime_.str(), runtime_.path() / kInstanceName},
      {"", cache / kInstanceName},
      {"relative/run", cache / kInstanceName},
      {(runtime_.path() / "missing").string(), cache / kInstanceName},
      {open.string(), cache / kInstanceName},
      {(runtime_.path() / "link").string(), cache / kInstanceName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("XDG_RUNTIME_DIR=" + c.runtime);
    const auto copy = Start({"XDG_RUNTIME_DIR=" + c.runtime});
    EXPECT_TRUE(WaitUntil([&] { return LockHeldBy(c.lock, copy->pid()); }, kStartSeconds));
    copy->Kill(SIGKILL);
    fs::remove(c.lock);
  }
  EXPECT_EQ(fs::status(cache).permissions(), fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(home_.path() / kInstanceName)) << "never in the home folder";
  EXPECT_TRUE(fs::is_empty(temp_.path())) << "never in the temporary folder";
}

// A second user of the machine, made for one test and removed after it.
class OtherUser {
 public:
  OtherUser() : name_("korvel-other-" + std::to_string(getpid())) {
    made_ = std::system(
                ("useradd --no-create-home --shell /usr/sbin/nologin " + name_ + " >/dev/null 2>&1")
                    .c_str()) == 0;
  }
  ~OtherUser() {
    if (made_) std::system(("userdel " + name_ + " >/dev/null 2>&1").c_str());
  }
  OtherUser(const OtherUser&) = delete;
  OtherUser& operator=(const OtherUser&) = delete;
  bool Made() const { return made_; }
  // Runs a shell command as this user; true when it succeeded.
  bool Run(const std::string& command) const {
    return std::system(("runuser -u " + name_ + " -- sh -c '" + command + "'").c_str()) == 0;
  }

 private:
  std::string name_;
  bool made_ = false;
};

// Names another user makes in /tmp (a lock file naming a running process,
// a folder, a runtime folder of their own holding a lock) block no start:
// the lock goes to the user's own cache folder.
TEST_F(AppStart, NoNameAnotherUserMakesBlocksAStart) {
  if (getuid() != 0) GTEST_SKIP() << "making a second user needs root";
  const OtherUser other;
  if (!other.Made()) GTEST_SKIP() << "useradd is not available";
  const std::string name = kInstanceName;
  const std::string theirs = "/tmp/" + name + "-their-run-" + std::to_string(getpid());
  // Process 1 always runs: a lock naming it looks held.
  ASSERT_TRUE(other.Run("echo 1 > /tmp/" + name + "-" + std::to_string(getuid()) +
                        " && mkdir /tmp/" + name + " && mkdir -m 700 " + theirs + " && echo 1 > " +
                        theirs + "/" + name));
  const fs::path lock = home_.path() / ".cache" / "korvel" / kInstanceName;
  for (const std::string& runtime : {std::string(), theirs}) {
    SCOPED_TRACE("XDG_RUNTIME_DIR=" + runtime);
    const auto copy = Start({"XDG_RUNTIME_DIR=" + runtime, "TMPDIR=/tmp"});
    EXPECT_TRUE(WaitUntil([&] { return LockHeldBy(lock, copy->pid()); }, kStartSeconds))
        << "the start was blocked";
    copy->Kill(SIGKILL);
    fs::remove(lock);
  }
  EXPECT_EQ(testing_support::ReadFile(theirs + "/" + name), "1\n") << "their lock is left alone";
  std::error_code ignored;
  fs::remove("/tmp/" + name + "-" + std::to_string(getuid()), ignored);
  fs::remove("/tmp/" + name, ignored);
  fs::remove_all(theirs, ignored);
}

// The file given on the command line is in the record field once the
// language is chosen: with a save folder typed in, OK converts that file.
TEST_F(AppStart, RecordFileArgumentFillsTheRecordField) {
  const auto program = StartWithFile(UserFileToConvert());
  const std::string language = VisibleWindowOf(program->pid());
  ASSERT_FALSE(language.empty()) << "no language dialog";
  EXPECT_TRUE(ConvertFromTheDialog(program->pid(), language, home_.path() / "out"))
      << "the job did not convert the file given";
}

// A start with a file while a copy runs hands the file over and ends with
// status 0, here while the language is still being chosen: the file is in
// the main dialog's record field once it shows, and OK converts it. The
// socket that carried it is the user's alone.
TEST_F(AppStart, SecondStartHandsItsFileToTheFirst) {
  const fs::path record = UserFileToConvert();
  const auto first = Start();
  const std::string language = VisibleWindowOf(first->pid());
  ASSERT_FALSE(language.empty()) << "no language dialog";
  const fs::path socket = runtime_.path() / (std::string(kInstanceName) + ".socket");
  ASSERT_TRUE(fs::exists(socket));
  EXPECT_EQ(fs::status(socket).permissions() & (fs::perms::group_all | fs::perms::others_all),
            fs::perms::none);

  const auto second = StartWithFile(record);
  const std::optional<int> status = second->WaitForExit(kStartSeconds);
  ASSERT_TRUE(status.has_value()) << "the second copy kept running";
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);

  EXPECT_TRUE(ConvertFromTheDialog(first->pid(), language, home_.path() / "out"))
      << "the job did not convert the file handed over";
  first->Kill(SIGKILL);
}

// The id of a visible window of pid that none of shown names, or empty.
std::string NewWindowOf(pid_t pid, const std::vector<std::string>& shown) {
  std::string found;
  WaitUntil(
      [&] {
        // --all: the pid and the name, not either.
        std::istringstream ids(XdoTool("search --all --onlyvisible --pid " + std::to_string(pid) +
                                       " --name '^korvel$'"));
        for (std::string id; std::getline(ids, id);) {
          if (std::find(shown.begin(), shown.end(), id) == shown.end()) found = id;
        }
        return !found.empty();
      },
      kStartSeconds);
  return found;
}

// While the first copy's job waits at its count question, a start with a
// file shows one box of its own and, once it is answered, ends with status
// 1; a start without files ends at once with status 0, showing nothing.
// The first copy's job goes on.
TEST_F(AppStart, StartWithFilesDuringAJobIsRefusedWithOneBox) {
  fs::create_directories(home_.path() / "out");
  const fs::path busy = home_.path() / "in" / "TIME0001.TXT";
  fs::create_directories(busy.parent_path());
  testing_support::WriteFile(busy, JobFiles::AccessFileWithCount(5, 3));
  const fs::path handed = home_.path() / "later" / "TIME0002.TXT";
  fs::create_directories(handed.parent_path());
  testing_support::WriteFile(handed, JobFiles::AccessFile());

  const auto first = StartWithFile(busy);
  const std::string language = VisibleWindowOf(first->pid());
  ASSERT_FALSE(language.empty()) << "no language dialog";
  PressKeys(language, "Tab Return");
  const std::string dialog = VisibleWindowOf(first->pid(), language);
  ASSERT_FALSE(dialog.empty()) << "no main dialog";
  PressKeys(dialog, "Tab Tab");
  XdoTool("type --delay 10 '" + (home_.path() / "out").string() + "'");
  PressKeys(dialog, "Return");
  const std::string question = NewWindowOf(first->pid(), {language, dialog});
  ASSERT_FALSE(question.empty()) << "the job did not reach its count question";

  const auto withFile = StartWithFile(handed);
  const std::string box = NewWindowOf(withFile->pid(), {});
  ASSERT_FALSE(box.empty()) << "the refused start showed no box";
  EXPECT_TRUE(withFile->IsRunning()) << "it waits for the box to be answered";
  // A key that reaches the box before it takes input is lost: Return goes
  // to it again while it is still there.
  std::optional<int> refused;
  for (int tries = 0; tries < 10 && !refused; ++tries) {
    PressKeys(box, "Return");
    refused = withFile->WaitForExit(kStartSeconds / 10);
  }
  ASSERT_TRUE(refused.has_value()) << "the refused start kept running";
  EXPECT_TRUE(WIFEXITED(*refused));
  EXPECT_EQ(WEXITSTATUS(*refused), 1);

  const auto withoutFiles = Start();
  const std::optional<int> silent = withoutFiles->WaitForExit(kStartSeconds);
  ASSERT_TRUE(silent.has_value()) << "the start without files kept running";
  EXPECT_TRUE(WIFEXITED(*silent));
  EXPECT_EQ(WEXITSTATUS(*silent), 0);

  EXPECT_TRUE(first->IsRunning());
  EXPECT_FALSE(fs::exists(home_.path() / "out" / "TIME0002")) << "nothing of the refused file";
  first->Kill(SIGKILL);
}

// The check box is kept in the configuration folder, a setting of the
// earlier ~/.korvel carried over; nothing of the program's stays in the
// home folder itself.
TEST_F(AppStart, CheckBoxSettingLivesInTheConfigFolder) {
  struct Case {
    const char* name;
    std::string earlier;  // ~/.korvel before the start, if any
    std::string after;    // the setting once the operator has clicked the box
  };
  const Case cases[] = {
      {"Fresh", "", "SpreadsheetsAndPhotoPages=1"},
      {"Earlier", "[Outputs]\nSpreadsheetsAndPhotoPages=1\n", "SpreadsheetsAndPhotoPages=0"},
  };
  const fs::path settings = home_.path() / ".config" / "korvel" / "korvel.conf";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(home_.path() / ".config");
    if (!c.earlier.empty()) testing_support::WriteFile(home_.path() / ".korvel", c.earlier);
    const auto copy = Start();
    const std::string language = VisibleWindowOf(copy->pid());
    ASSERT_FALSE(language.empty()) << "no language dialog";
    PressKeys(language, "Tab Return");
    const std::string dialog = VisibleWindowOf(copy->pid(), language);
    ASSERT_FALSE(dialog.empty()) << "no main dialog";
    // From the record field past its button, the save folder and its
    // button to the check box; then the dialog is cancelled.
    PressKeys(dialog, "Tab Tab Tab Tab space");
    ASSERT_TRUE(WaitUntil(
        [&] {
          return fs::exists(settings) &&
                 testing_support::ReadFile(settings).find(c.after) != std::string::npos;
        },
        kStartSeconds))
        << (fs::exists(settings) ? testing_support::ReadFile(settings) : "no settings file");
    PressKeys(dialog, "Escape");
    ASSERT_TRUE(copy->WaitForExit(kStartSeconds).has_value());
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home_.path())) {
      const std::string path = fs::relative(entry.path(), home_.path()).string();
      if (path.starts_with(".config/korvel")) continue;
      EXPECT_EQ(path.find("korvel"), std::string::npos) << path;
      EXPECT_EQ(path.find(kInstanceName), std::string::npos) << path;
    }
  }
}

}  // namespace
}  // namespace gui_test
