// File-system queries and changes on POSIX.
#include "platform/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/posix/NativePath.h"
#include "platform/posix/Room.h"
#include "platform/posix/SystemCall.h"

namespace platform {
namespace {

// stat(2) of a UTF-16 path; follows links, but inside a job room looks at
// the name itself (a link there is no folder of the job's).
bool Stat(const std::u16string& path, struct stat& status) {
  room::At at;
  int error = 0;
  switch (room::Locate(path, at, error)) {
    case room::Place::Refused: return false;
    case room::Place::Inside:
      return KORVEL_SYSTEM(fstatat(at.Fd(), at.name.c_str(), &status, AT_SYMLINK_NOFOLLOW)) == 0;
    case room::Place::Outside: break;
  }
  std::string native;
  return ToNativePath(path, native) && KORVEL_SYSTEM(stat(native.c_str(), &status)) == 0;
}

// mkdir(2) of a UTF-16 path; inside a job room, mkdirat(2) from the
// folder's descriptor, the new folder then noted as the room's own.
int MakeDirectory(const std::u16string& path) {
  room::At at;
  int error = 0;
  switch (room::Locate(path, at, error)) {
    case room::Place::Refused: errno = error; return -1;
    case room::Place::Inside:
      if (KORVEL_SYSTEM(mkdirat(at.Fd(), at.name.c_str(), 0777)) != 0) return -1;
      if (room::NoteMadeFolder(at, error)) return 0;
      errno = error;
      return -1;
    case room::Place::Outside: break;
  }
  std::string native;
  if (!ToNativePath(path, native)) {
    errno = ENOENT;
    return -1;
  }
  return KORVEL_SYSTEM(mkdir(native.c_str(), 0777));
}

// unlink(2) or rmdir(2) of a UTF-16 path; unlinkat(2) inside a job room.
bool Remove(const std::u16string& path, bool folder) {
  room::At at;
  int error = 0;
  switch (room::Locate(path, at, error)) {
    case room::Place::Refused: return false;
    case room::Place::Inside:
      if (folder) room::ForgetFolders(at);
      return KORVEL_SYSTEM(unlinkat(at.Fd(), at.name.c_str(), folder ? AT_REMOVEDIR : 0)) == 0;
    case room::Place::Outside: break;
  }
  std::string native;
  if (!ToNativePath(path, native)) return false;
  return (folder ? KORVEL_SYSTEM(rmdir(native.c_str())) : KORVEL_SYSTEM(unlink(native.c_str()))) ==
         0;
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

bool MakeFolder(const std::u16string& path) { return MakeDirectory(path) == 0; }

NewFolder MakeNewDirectory(const std::u16string& path, int* error) {
  if (error != nullptr) *error = 0;
  if (path.empty() || path.find(u'\0') != std::u16string::npos) return NewFolder::Failed;
  if (MakeDirectory(path) == 0) return NewFolder::Made;
  if (errno == EEXIST) return NewFolder::NameTaken;
  if (error != nullptr) *error = errno;
  return NewFolder::Failed;
}

bool RemoveFile(const std::u16string& path) { return Remove(path, false); }

bool RemoveFolder(const std::u16string& path) { return Remove(path, true); }

bool RenameFolder(const std::u16string& from, const std::u16string& to) {
  room::At atFrom;
  room::At atTo;
  int error = 0;
  const room::Place placeFrom = room::Locate(from, atFrom, error);
  if (placeFrom == room::Place::Refused) return false;
  if (placeFrom == room::Place::Inside) {
    if (room::Locate(to, atTo, error) != room::Place::Inside) return false;
    room::ForgetFolders(atFrom);
    // The folder keeps its identity, so it stays the room's own.
    return KORVEL_SYSTEM(renameat2(atFrom.Fd(), atFrom.name.c_str(), atTo.Fd(), atTo.name.c_str(),
                                   RENAME_NOREPLACE)) == 0;
  }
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
