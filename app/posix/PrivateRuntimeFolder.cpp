#include "app/posix/PrivateRuntimeFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

constexpr mode_t kPrivate = S_IRWXU;

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// Makes path with mode 0700 unless it exists; its parent must exist.
bool MakeFolder(const std::string& path) {
  return mkdir(path.c_str(), kPrivate) == 0 || errno == EEXIST;
}

// The cache folder of the user, made (0700, as the base folders of the
// desktop's layout are) where missing.
std::optional<std::string> CacheFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (IsAbsolute(cache)) {
    if (!MakeFolder(cache)) return std::nullopt;
    return std::string(cache);
  }
  const char* home = std::getenv("HOME");
  if (!IsAbsolute(home)) return std::nullopt;
  const std::string folder = std::string(home) + "/.cache";
  if (!MakeFolder(folder)) return std::nullopt;
  return folder;
}

}  // namespace

bool IsPrivateFolder(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
         (info.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) == kPrivate;
}

std::optional<std::string> PrivateRuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (IsAbsolute(runtime) && IsPrivateFolder(runtime)) return std::string(runtime);
  const std::optional<std::string> cache = CacheFolder();
  if (!cache) return std::nullopt;
  const std::string folder = *cache + "/korvel";
  if (!MakeFolder(folder)) return std::nullopt;
  // A folder of the user's own made with a wider mode (by hand, or by an
  // older version) is narrowed; one of anyone else, or a link, is refused.
  const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (handle < 0) return std::nullopt;
  struct stat info {};
  const bool own = fstat(handle, &info) == 0 && info.st_uid == getuid();
  if (own && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) fchmod(handle, kPrivate);
  close(handle);
  if (!IsPrivateFolder(folder)) return std::nullopt;
  return folder;
}
