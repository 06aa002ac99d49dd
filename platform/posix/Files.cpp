// Open, read, write and close on POSIX, for the text reader and the writers.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/System.h"
#include "platform/posix/NativePath.h"
#include "platform/posix/Room.h"
#include "platform/posix/SystemCall.h"

static_assert(sizeof(off_t) == 8, "files of 2 GiB and more need 64-bit offsets");

namespace platform::sys {
namespace {

int ToFd(FileHandle file) { return static_cast<int>(file); }

// Opens path with flags: by its path, or inside a job room from the
// folder's descriptor, never through a link. inside tells which.
int OpenPath(const std::u16string& path, int flags, int& error, room::At& at, bool& inside) {
  inside = false;
  switch (room::Locate(path, at, error)) {
    case room::Place::Refused: return -1;
    case room::Place::Inside: {
      inside = true;
      const int fd = RetryOnInterrupt([&] {
        return KORVEL_SYSTEM(openat(at.Fd(), at.name.c_str(), flags | O_NOFOLLOW, 0666));
      });
      if (fd < 0) error = errno;
      return fd;
    }
    case room::Place::Outside: break;
  }
  std::string native;
  if (!ToNativePath(path, native)) {
    error = ENOENT;
    return -1;
  }
  const int fd = RetryOnInterrupt([&] { return KORVEL_SYSTEM(open(native.c_str(), flags, 0666)); });
  if (fd < 0) error = errno;
  return fd;
}

}  // namespace

FileHandle OpenForReading(const std::u16string& path, int& error, bool /*shareRead*/) {
  // O_NONBLOCK keeps a FIFO of that name from hanging the open; it has no
  // effect on a regular file, the only kind accepted.
  room::At at;
  bool inside = false;
  const int fd = OpenPath(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK, error, at, inside);
  if (fd < 0) return kNoFile;
  struct stat status {};
  if (KORVEL_SYSTEM(fstat(fd, &status)) != 0) {
    error = errno;
  } else if (!S_ISREG(status.st_mode)) {
    error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
  } else if (inside && !room::MayBeOwnFile(fd)) {
    error = EEXIST;  // put there by someone else since the job wrote it
  } else {
    return fd;
  }
  KORVEL_SYSTEM(close(fd));
  return kNoFile;
}

namespace {

// Opens path for writing with the given flags; the error is errno's.
FileHandle OpenForWriting(const std::u16string& path, int flags, int& error) {
  room::At at;
  bool inside = false;
  const int fd = OpenPath(path, O_CLOEXEC | flags, error, at, inside);
  return fd < 0 ? kNoFile : fd;
}

// Where a job room holds folder, the descriptor to make an unnamed file
// from; the error is errno's.
FileHandle CreateUnnamedIn(const std::u16string& folder, int& error) {
  room::At at;
  switch (room::LocateFolder(folder, at, error)) {
    case room::Place::Refused: return kNoFile;
    case room::Place::Outside: return OpenForWriting(folder, O_WRONLY | O_TMPFILE, error);
    case room::Place::Inside: break;
  }
  const int fd = RetryOnInterrupt(
      [&] { return KORVEL_SYSTEM(openat(at.Fd(), ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666)); });
  if (fd < 0) {
    error = errno;
    return kNoFile;
  }
  return fd;
}

// What an *at call reaches path by: inside a job room the descriptor of
// the folder that holds it (kept open by at) and its last name, elsewhere
// the current folder and the native path. False, with error, when refused.
bool ReachForAt(const std::u16string& path, room::Recheck recheck, room::At& at, int& folder,
                std::string& name, int& error) {
  switch (room::Locate(path, at, error, recheck)) {
    case room::Place::Refused: return false;
    case room::Place::Inside:
      folder = at.Fd();
      name = at.name;
      return true;
    case room::Place::Outside: break;
  }
  folder = AT_FDCWD;
  if (ToNativePath(path, name)) return true;
  error = ENOENT;
  return false;
}

}  // namespace

FileHandle CreateForWriting(const std::u16string& path, int& error) {
  // Read too: the work file is read back through this very descriptor.
  room::At at;
  if (room::Locate(path, at, error) == room::Place::Outside) {
    return OpenForWriting(path, O_RDWR | O_CREAT | O_TRUNC, error);
  }
  // Inside a job room the name must be new: one taken there was taken by
  // someone else.
  return OpenForWriting(path, O_RDWR | O_CREAT | O_EXCL, error);
}

FileHandle CreateUnnamedForWriting(const std::u16string& folder, int& error) {
  // Naming an open file goes through /proc/self/fd; without it, files get a
  // temporary name instead.
  static const bool canName = KORVEL_SYSTEM(access("/proc/self/fd", X_OK)) == 0;
  if (!canName) {
    error = EOPNOTSUPP;
    return kNoFile;
  }
  return CreateUnnamedIn(folder, error);
}

bool NameFile(FileHandle file, const std::u16string& path, int& error) {
  room::At at;
  std::string native;
  int folder = AT_FDCWD;
  // The file was made in that folder a moment ago, its names checked then.
  if (!ReachForAt(path, room::Recheck::No, at, folder, native, error)) return false;
  char link[48];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", ToFd(file));
  // linkat(2) never replaces a name: an existing file, folder or link gives
  // EEXIST, and a link of that name is not followed.
  if (KORVEL_SYSTEM(linkat(AT_FDCWD, link, folder, native.c_str(), AT_SYMLINK_FOLLOW)) != 0) {
    error = errno;
    return false;
  }
  return true;
}

std::u16string OpenFileName(FileHandle file) {
  const std::string name = "/proc/self/fd/" + std::to_string(ToFd(file));
  return std::u16string(name.begin(), name.end());
}

FileHandle CreateNewForWriting(const std::u16string& path, int& error) {
  // O_EXCL with O_CREAT also refuses a link of that name, even a dangling
  // one; O_NOFOLLOW says so once more.
  return OpenForWriting(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, error);
}

bool IsNameTaken(int error) { return error == EEXIST; }

bool IsFileAt(FileHandle file, const std::u16string& path, int& error) {
  struct stat named {};
  room::At at;
  std::string native;
  int folder = AT_FDCWD;
  if (!ReachForAt(path, room::Recheck::Yes, at, folder, native, error)) return false;
  struct stat open {};
  if (KORVEL_SYSTEM(fstatat(folder, native.c_str(), &named, AT_SYMLINK_NOFOLLOW)) != 0 ||
      KORVEL_SYSTEM(fstat(ToFd(file), &open)) != 0) {
    error = errno;
    return false;
  }
  if (named.st_dev == open.st_dev && named.st_ino == open.st_ino) return true;
  error = EEXIST;
  return false;
}

bool MoveIntoPlace(const std::u16string& from, const std::u16string& to, int& error) {
  room::At atFrom;
  room::At atTo;
  const room::Place placeFrom = room::Locate(from, atFrom, error);
  if (placeFrom == room::Place::Refused) return false;
  if (placeFrom == room::Place::Inside) {
    const room::Place placeTo = room::Locate(to, atTo, error);
    if (placeTo != room::Place::Inside) {
      if (placeTo == room::Place::Outside) error = EXDEV;
      return false;
    }
    // renameat2(2) with no flags is rename(2) between these folders.
    if (KORVEL_SYSTEM(
            renameat2(atFrom.Fd(), atFrom.name.c_str(), atTo.Fd(), atTo.name.c_str(), 0)) != 0) {
      error = errno;
      return false;
    }
    return true;
  }
  std::string nativeFrom;
  std::string nativeTo;
  if (!ToNativePath(from, nativeFrom) || !ToNativePath(to, nativeTo)) {
    error = ENOENT;
    return false;
  }
  // rename(2) replaces the name in one step: a reader sees the old file or
  // the whole new one. A link of that name is replaced, not followed.
  if (KORVEL_SYSTEM(rename(nativeFrom.c_str(), nativeTo.c_str())) != 0) {
    error = errno;
    return false;
  }
  return true;
}

unsigned long ProcessNumber() { return static_cast<unsigned long>(KORVEL_SYSTEM(getpid())); }

int64_t ReadAt(FileHandle file, char* buffer, size_t size, uint64_t offset, int& error) {
  // The kernel refuses a read whose end would pass the largest offset.
  constexpr uint64_t kMaxOffset = std::numeric_limits<int64_t>::max();
  if (offset >= kMaxOffset) return 0;
  if (size > kMaxOffset - offset) size = static_cast<size_t>(kMaxOffset - offset);
  size_t done = 0;
  // pread(2) may be interrupted, or give less than asked before the end.
  while (done < size) {
    const ssize_t got = RetryOnInterrupt([&] {
      return KORVEL_SYSTEM(
          pread(ToFd(file), buffer + done, size - done, static_cast<off_t>(offset + done)));
    });
    if (got < 0) {
      error = errno;
      return -1;
    }
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return static_cast<int64_t>(done);
}

bool WriteAll(FileHandle file, const char* data, size_t size, int& error) {
  // write(2) may be interrupted, or take only part.
  while (size > 0) {
    const ssize_t done =
        RetryOnInterrupt([&] { return KORVEL_SYSTEM(write(ToFd(file), data, size)); });
    if (done < 0) {
      error = errno;
      return false;
    }
    if (done == 0) {
      error = EIO;  // no progress and no error: give up rather than spin
      return false;
    }
    data += done;
    size -= static_cast<size_t>(done);
  }
  return true;
}

bool FileSize(FileHandle file, uint64_t& size, int& error) {
  struct stat status {};
  if (KORVEL_SYSTEM(fstat(ToFd(file), &status)) != 0) {
    error = errno;
    return false;
  }
  size = static_cast<uint64_t>(status.st_size);
  return true;
}

FileHandle DuplicateFile(FileHandle file, int& error) {
  const int second = KORVEL_SYSTEM(fcntl(ToFd(file), F_DUPFD_CLOEXEC, 0));
  if (second < 0) {
    error = errno;
    return kNoFile;
  }
  return second;
}

bool CloseFile(FileHandle file, int& error) {
  // Not repeated on EINTR: Linux has released the descriptor by then, and a
  // second close could hit one another thread has just opened.
  if (KORVEL_SYSTEM(close(ToFd(file))) != 0) {
    error = errno;
    return false;
  }
  return true;
}

}  // namespace platform::sys
