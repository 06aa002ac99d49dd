#include "platform/QuietStandardError.h"

#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace platform {
namespace {

// The standard error as it was before any quiet time, duplicated once.
int UserErrorHandle() {
  static const int handle = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  return handle;
}

std::mutex g_quietLock;
int g_quietTimes = 0;  // nested or side by side, across threads

}  // namespace

QuietStandardError::QuietStandardError() {
  const int user = UserErrorHandle();
  const std::lock_guard<std::mutex> lock(g_quietLock);
  if (g_quietTimes++ > 0 || user < 0) return;
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere < 0) return;
  std::fflush(stderr);
  dup2(nowhere, STDERR_FILENO);
  close(nowhere);
}

QuietStandardError::~QuietStandardError() {
  const std::lock_guard<std::mutex> lock(g_quietLock);
  if (--g_quietTimes > 0) return;
  const int user = UserErrorHandle();
  if (user < 0) return;
  std::fflush(stderr);
  dup2(user, STDERR_FILENO);
}

std::FILE* UserStandardError() {
  static std::FILE* const stream = [] {
    const int user = UserErrorHandle();
    const int own = user < 0 ? -1 : fcntl(user, F_DUPFD_CLOEXEC, 3);
    std::FILE* opened = own < 0 ? nullptr : fdopen(own, "w");
    return opened != nullptr ? opened : stderr;
  }();
  return stream;
}

}  // namespace platform
