// The save folder is handed to the file browser as one argument, as typed,
// without a shell in between.
#include <filesystem>

#include <gtest/gtest.h>
#include <sys/stat.h>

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

TEST(FileBrowser, MissingBrowserIsIgnored) {
  OpenInFileBrowser("/tmp", "/nonexistent/korvel-file-browser");
  SUCCEED() << "returned without waiting for or reporting the failed start";
}

}  // namespace
}  // namespace gui_test
