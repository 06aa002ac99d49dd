// The built program as a user starts it: one copy at a time.
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "gui/support/ChildProcess.h"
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

}  // namespace
}  // namespace gui_test
