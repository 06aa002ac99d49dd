// Starting and watching the program under test as a user would, with the
// sanitizer suppressions of these tests handed on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/Process.h"

namespace gui_test {

class ChildProcess : public testing_support::ChildProcess {
 public:
  // As testing_support::ChildProcess, with this process's streams.
  explicit ChildProcess(const std::vector<std::string>& argv,
                        const std::vector<std::string>& extraEnv = {});
};

// Waits up to seconds for ready() to hold; false if it never did.
bool WaitUntil(const std::function<bool()>& ready, int seconds);

}  // namespace gui_test
