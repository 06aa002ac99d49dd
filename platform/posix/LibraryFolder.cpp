#include "platform/LibraryFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/posix/NativePath.h"
#include "platform/posix/Room.h"
#include "platform/posix/SystemCall.h"

namespace platform {

bool LibraryFolder::Open(const std::u16string& folder, int& error) {
  Close();
  room::At at;
  switch (room::LocateFolder(folder, at, error)) {
    case room::Place::Refused: return false;
    case room::Place::Inside:
      // The job room's own descriptor of the folder, never its name again.
      handle_ = KORVEL_SYSTEM(fcntl(at.Fd(), F_DUPFD_CLOEXEC, 0));
      if (handle_ < 0) {
        error = errno;
        return false;
      }
      name_ = "/proc/self/fd/" + std::to_string(handle_);
      return true;
    case room::Place::Outside: break;
  }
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

std::FILE* OpenLibraryTemporary(const char* folder) {
  if (folder == nullptr || folder[0] == '\0') {
    errno = ENOENT;
    return nullptr;
  }
  int file = RetryOnInterrupt([&] {
    return KORVEL_SYSTEM(open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR));
  });
  if (file < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // No files without a name on this file system: a new one, unnamed at once.
    std::string name = std::string(folder) + "/tmp.XXXXXX";
    file = mkostemp(name.data(), O_CLOEXEC);
    if (file >= 0) unlink(name.c_str());
  }
  if (file < 0) return nullptr;
  std::FILE* stream = fdopen(file, "w+b");
  if (stream == nullptr) {
    const int error = errno;
    close(file);
    errno = error;
  }
  return stream;
}

void LibraryFolder::Close() {
  if (handle_ >= 0) KORVEL_SYSTEM(close(handle_));
  handle_ = -1;
  name_.clear();
}

}  // namespace platform
