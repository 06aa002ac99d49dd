// File-system queries and changes on POSIX.
#include "platform/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/posix/NativePath.h"
#include "platform/posix/SystemCall.h"

namespace platform {
namespace {

// stat(2) of a UTF-16 path; follows links.
bool Stat(const std::u16string& path, struct stat& status) {
  std::string native;
  return ToNativePath(path, native) && KORVEL_SYSTEM(stat(native.c_str(), &status)) == 0;
}

}  // namespace

bool IsDirectory(const std::u16string& path) {
  struct stat status {};
  return Stat(path, status) && S_ISDIR(status.st_mode);
}

bool Exists(const std::u16string& path) {
  // At any length, as the Windows build finds it through the extended path.
  struct stat status {};
  return Stat(path, status);
}

bool MakeFolder(const std::u16string& path) {
  std::string native;
  return ToNativePath(path, native) && KORVEL_SYSTEM(mkdir(native.c_str(), 0777)) == 0;
}

NewFolder MakeNewDirectory(const std::u16string& path, int* error) {
  if (error != nullptr) *error = 0;
  std::string native;
  if (!ToNativePath(path, native)) return NewFolder::Failed;
  if (KORVEL_SYSTEM(mkdir(native.c_str(), 0777)) == 0) return NewFolder::Made;
  if (errno == EEXIST) return NewFolder::NameTaken;
  if (error != nullptr) *error = errno;
  return NewFolder::Failed;
}

bool RemoveFile(const std::u16string& path) {
  std::string native;
  return ToNativePath(path, native) && KORVEL_SYSTEM(unlink(native.c_str())) == 0;
}

bool RemoveFolder(const std::u16string& path) {
  std::string native;
  return ToNativePath(path, native) && KORVEL_SYSTEM(rmdir(native.c_str())) == 0;
}

bool RenameFolder(const std::u16string& from, const std::u16string& to) {
  std::string nativeFrom;
  std::string nativeTo;
  if (!ToNativePath(from, nativeFrom) || !ToNativePath(to, nativeTo)) return false;
  // rename(2) alone would replace an empty folder of that name.
  return KORVEL_SYSTEM(renameat2(AT_FDCWD, nativeFrom.c_str(), AT_FDCWD, nativeTo.c_str(),
                                 RENAME_NOREPLACE)) == 0;
}

std::u16string FreeSpaceRoot(const std::u16string& folder) {
  // No drive letters here: the volume that holds the folder itself.
  return folder;
}

bool GetFreeSpace(const std::u16string& root, FreeSpace& space) {
  space = FreeSpace{};
  std::string native;
  struct statvfs volume {};
  if (!ToNativePath(root, native) ||
      RetryOnInterrupt([&] { return KORVEL_SYSTEM(statvfs(native.c_str(), &volume)); }) != 0) {
    return false;
  }
  space.clusterSize = volume.f_frsize;
  space.freeClusters = volume.f_bavail;
  // Some file systems make files as they go and report no count at all.
  if (volume.f_files != 0) space.freeFiles = volume.f_favail;
  return true;
}

}  // namespace platform
