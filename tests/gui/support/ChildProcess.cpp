#include "gui/support/ChildProcess.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace gui_test {

namespace {
constexpr auto kPollInterval = std::chrono::milliseconds(20);

// A sanitizer build of the program under test needs the same suppressions
// as the test; options already set are kept.
std::vector<std::string> WithSanitizerOptions(std::vector<std::string> env) {
  const auto with = [](const char* name, const std::string& option) {
    const char* set = std::getenv(name);
    return std::string(name) + "=" + (set != nullptr ? std::string(set) + ":" : "") + option;
  };
  env.push_back(with("TSAN_OPTIONS", "suppressions=" KORVEL_GUI_TSAN_SUPPRESSIONS));
  env.push_back(with("LSAN_OPTIONS", "suppressions=" KORVEL_GUI_LSAN_SUPPRESSIONS));
  return env;
}
}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& extraEnv)
    : testing_support::ChildProcess(argv, WithSanitizerOptions(extraEnv)) {}

bool WaitUntil(const std::function<bool()>& ready, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

}  // namespace gui_test
