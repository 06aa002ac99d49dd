// A library that prints its own lines on the standard error (libxlsxwriter's
// compiled-in "[ERROR][file:line]") must not speak to the user beside
// Korvel's own lines. While a QuietStandardError lives, the standard error
// goes nowhere; Korvel's own lines are written through UserStandardError(),
// a duplicate of the standard error made before any quiet time, so they are
// never lost. The standard error is quiet only while the library works.
#pragma once

#include <cstdio>

namespace platform {

class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;
};

// The user's standard error as a stream, for Korvel's own lines; the
// standard stream itself where there is no quiet time (Windows, where the
// library's lines are left out of its build).
std::FILE* UserStandardError();

}  // namespace platform
