// Runs a program as a user would from a shell, with stdin from /dev/null and
// stdout and stderr captured.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

// whileRunning, when given, is called repeatedly with the child's pid until
// the child ends.
ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment = {},
                         const std::function<void(int pid)>& whileRunning = {});

// The built korvel-convert, from the environment the test runner sets.
std::string KorvelConvertPath();

}  // namespace testing_support
