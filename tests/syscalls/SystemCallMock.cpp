#include "syscalls/SystemCallMock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace syscall_mock {
namespace {

// True when this call is to fail with EINTR first.
bool Interrupt() {
  Faults& faults = Current();
  // One counter serves all the interruptible calls, and a retry counts as the next call: with
  // interruptEvery 3, calls 1, 4 and 7 fail.
  ++faults.calls;
  // The first call, and every n-th after it.
  if (faults.interruptEvery <= 0 || (faults.calls - 1) % faults.interruptEvery != 0) return false;
  ++faults.interrupted;
  errno = EINTR;
  return true;
}

size_t Limit(size_t count) {
  Faults& faults = Current();
  // With chunk 61, a request for 61 bytes passes whole and one for 100 becomes 61 and counts as
  // shortened.
  if (faults.chunk == 0 || count <= faults.chunk) return count;
  ++faults.shortened;
  return faults.chunk;
}

}  // namespace

Faults& Current() {
  static Faults faults;
  return faults;
}

namespace {

// The faults open and openat share; true when the call is to fail.
bool OpenFails(int flags) {
  // An interrupted open returns before namesTaken is touched, so a retry still finds as many names
  // taken.
  if (Interrupt()) return true;
  if (Current().openError != 0) {
    errno = Current().openError;
    return true;
  }
  // O_TMPFILE contains the bits of O_DIRECTORY on Linux, so the whole mask is compared; a plain
  // test for non-zero would also catch opens of folders.
  if ((flags & O_TMPFILE) == O_TMPFILE && Current().noUnnamedFiles) {
    errno = EOPNOTSUPP;
    return true;
  }
  if ((flags & O_EXCL) != 0 && Current().namesTaken > 0) {
    --Current().namesTaken;
    errno = EEXIST;
    return true;
  }
  return false;
}

}  // namespace

int open(const char* path, int flags, mode_t mode) {
  return OpenFails(flags) ? -1 : ::open(path, flags, mode);
}

int openat(int folder, const char* path, int flags, mode_t mode) {
  return OpenFails(flags) ? -1 : ::openat(folder, path, flags, mode);
}

int fstatat(int folder, const char* path, struct ::stat* status, int flags) {
  return ::fstatat(folder, path, status, flags);
}

int mkdirat(int folder, const char* path, mode_t mode) { return ::mkdirat(folder, path, mode); }

int unlinkat(int folder, const char* path, int flags) {
  // The real call is skipped, so the name stays in the folder.
  if (Current().unlinkError != 0) {
    errno = Current().unlinkError;
    return -1;
  }
  return ::unlinkat(folder, path, flags);
}

int fcntl(int fd, int command, int argument) { return ::fcntl(fd, command, argument); }

uid_t geteuid() { return ::geteuid(); }

int close(int fd) { return ::close(fd); }

ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
  if (Interrupt()) return -1;
  if (Current().readError != 0) {
    errno = Current().readError;
    return -1;
  }
  return ::pread(fd, buffer, Limit(count), offset);
}

ssize_t write(int fd, const void* data, size_t count) {
  if (Interrupt()) return -1;
  if (Current().writeError != 0) {
    errno = Current().writeError;
    return -1;
  }
  return ::write(fd, data, Limit(count));
}

int fstat(int fd, struct ::stat* status) { return ::fstat(fd, status); }

int stat(const char* path, struct ::stat* status) { return ::stat(path, status); }

int mkdir(const char* path, mode_t mode) { return ::mkdir(path, mode); }

int unlink(const char* path) {
  if (Current().unlinkError != 0) {
    errno = Current().unlinkError;
    return -1;
  }
  return ::unlink(path);
}

int rename(const char* from, const char* to) {
  if (Current().renameError != 0) {
    errno = Current().renameError;
    return -1;
  }
  return ::rename(from, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
  if (Current().renameError != 0) {
    errno = Current().renameError;
    return -1;
  }
  return ::renameat2(fromFolder, from, toFolder, to, flags);
}

int rmdir(const char* path) { return ::rmdir(path); }

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  // Has its own errno, apart from renameError, so that giving a file its name can fail while
  // renames still work.
  if (Current().linkError != 0) {
    errno = Current().linkError;
    return -1;
  }
  return ::linkat(fromFolder, from, toFolder, to, flags);
}

int access(const char* path, int mode) { return ::access(path, mode); }

pid_t getpid() { return ::getpid(); }

int statvfs(const char* path, struct ::statvfs* volume) {
  if (Interrupt()) return -1;
  return ::statvfs(path, volume);
}

}  // namespace syscall_mock
