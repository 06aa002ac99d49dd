#include "platform/LibraryFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/posix/NativePath.h"
#include "platform/posix/SystemCall.h"

namespace platform {

bool LibraryFolder::Open(const std::u16string& folder, int& error) {
  Close();
  std::string native;
  if (!ToNativePath(folder, native)) {
    error = ENOENT;
    return false;
  }
  // O_PATH: the descriptor only names the folder; the library creates its
  // files through /proc/self/fd/N, which resolves to this very folder.
  handle_ = RetryOnInterrupt(
      [&] { return KORVEL_SYSTEM(open(native.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)); });
  if (handle_ < 0) {
    error = errno;
    return false;
  }
  name_ = "/proc/self/fd/" + std::to_string(handle_);
  return true;
}

void LibraryFolder::Close() {
  if (handle_ >= 0) KORVEL_SYSTEM(close(handle_));
  handle_ = -1;
  name_.clear();
}

}  // namespace platform
