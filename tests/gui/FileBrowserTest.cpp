// The save folder is handed to the file browser as one argument, as typed,
// without a shell in between; a page that no browser opens gives way to
// its folder.
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/support/ChildProcess.h"
#include "support/TempDir.h"
#include "ui/FileBrowser.h"

namespace gui_test {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// A stand-in browser that writes its argument count and arguments to a file.
std::string FakeBrowser(const TempDir& dir) {
  const fs::path script = dir / "browser";
  const fs::path report = dir / "arguments";
  WriteFile(script,
            "#!/bin/sh\n"
            "{ echo \"$#\"; for a in \"$@\"; do printf '%s|' \"$a\"; done; } > '" +
                report.string() +
                ".part'\n"
                "mv '" +
                report.string() + ".part' '" + report.string() + "'\n");
  chmod(script.c_str(), 0755);
  return script.string();
}

TEST(FileBrowser, GetsTheFolderAsOneArgumentWithoutAShell) {
  TempDir dir;
  const std::string browser = FakeBrowser(dir);
  const std::string folder = dir.str() + "/my folder; touch '" + dir.str() + "/injected' $(touch " +
                             dir.str() + "/injected2) \"quoted\" *";
  OpenInFileBrowser(folder, browser);
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(dir / "arguments"); }, 60))
      << "the browser was not started";
  EXPECT_EQ(ReadFile(dir / "arguments"), "1\n" + folder + "|");
  EXPECT_FALSE(fs::exists(dir / "injected"));
  EXPECT_FALSE(fs::exists(dir / "injected2"));
}

// A stand-in xdg-open that logs "pid parent argument" for each start and
// does pageAction when its argument is the page; it opens folders.
std::string FakeOpener(const TempDir& dir, const std::string& pageAction) {
  const fs::path script = dir / "xdg-open";
  WriteFile(script,
            "#!/bin/sh\n"
            "printf '%s %s %s\\n' \"$$\" \"$PPID\" \"$1\" >> '" +
                (dir / "log").string() +
                "'\n"
                "case \"$1\" in *index.html) " +
                pageAction + ";; esac\n");
  chmod(script.c_str(), 0755);
  return script.string();
}

// Gone, or a zombie that nobody reaps (a container's first process may not).
bool Gone(pid_t pid) {
  if (kill(pid, 0) != 0) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t name = text.rfind(')');
  // A process that ended between the two looks has no file left to read.
  return !stat || (name != std::string::npos && text.compare(name, 3, ") Z") == 0);
}

struct Start {
  pid_t pid = 0;
  pid_t parent = 0;
  std::string argument;
};

std::vector<Start> Starts(const fs::path& log) {
  std::vector<Start> starts;
  if (!fs::exists(log)) return starts;
  std::istringstream lines(ReadFile(log));
  for (Start start;
       lines >> start.pid >> start.parent && std::getline(lines >> std::ws, start.argument);) {
    starts.push_back(start);
  }
  return starts;
}

// The page opens where its opener ends well or is still busy after the few
// seconds allowed; where it ends with an error, killed or not, the folder
// opens instead, also after the program that asked has ended.
TEST(FileBrowser, PageThatCannotBeOpenedOpensTheFolderInstead) {
  struct Case {
    const char* name;
    std::string pageAction;
    bool folderOpens;
  };
  const Case cases[] = {
      {"Opened", "exit 0", false},
      {"NoBrowser", "exit 1", true},
      {"Killed", "kill -9 $$", true},
      {"StillStarting", "exec sleep 60", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string opener = FakeOpener(dir, c.pageAction);
    const std::string page = dir.str() + "/保存, 先/TIME0001/index.html";
    const std::string folder = dir.str() + "/保存, 先";
    OpenPageElseFolder(page, folder, opener);
    ASSERT_TRUE(WaitUntil([&] { return !Starts(dir / "log").empty(); }, 60))
        << "the page's opener was not started";
    const Start pageStart = Starts(dir / "log")[0];
    EXPECT_EQ(pageStart.argument, page);
    // The watching process ends once it has decided (or, having opened the
    // folder in its own place, once that opener has ended).
    EXPECT_TRUE(WaitUntil([&] { return Gone(pageStart.parent); }, 60));
    const std::vector<Start> starts = Starts(dir / "log");
    ASSERT_EQ(starts.size(), c.folderOpens ? 2u : 1u);
    if (c.folderOpens) {
      EXPECT_EQ(starts[1].argument, folder);
    }
    kill(pageStart.pid, SIGKILL);
  }
}

TEST(FileBrowser, MissingBrowserIsIgnored) {
  OpenInFileBrowser("/tmp", "/nonexistent/korvel-file-browser");
  SUCCEED() << "returned without waiting for or reporting the failed start";
}

}  // namespace
}  // namespace gui_test
