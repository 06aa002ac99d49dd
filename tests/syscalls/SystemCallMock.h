// Stand-ins for the system calls of platform/posix/, so that a test can have
// them interrupted (EINTR), cut short or failed with a chosen errno. The
// system-call test program compiles the platform sources with this header
// forced in (-include), which makes KORVEL_SYSTEM(call) reach these
// functions instead of the C library's. Every stand-in passes the call on to
// the real one unless a fault is set.
#pragma once

#include <cstddef>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>

#define KORVEL_SYSTEM(call) ::syscall_mock::call

namespace syscall_mock {

struct Faults {
  // The first call of open, pread, write and statvfs and every n-th after
  // it fail with EINTR before they do anything; 0 for none, 1 would never
  // let a call through.
  int interruptEvery = 0;
  // pread and write move at most this many bytes a call; 0 for no limit.
  size_t chunk = 0;
  // pread, write or open fail with this errno (not EINTR); 0 for none.
  int readError = 0;
  int writeError = 0;
  int openError = 0;
  // rename (renameat2 too), unlink (unlinkat too) and linkat fail with this errno; 0 for none.
  int renameError = 0;
  int unlinkError = 0;
  int linkError = 0;
  // Opens of a file without a name (O_TMPFILE) fail as on a file system
  // that has none, so files get temporary names.
  bool noUnnamedFiles = false;
  // The first n opens that create a new file (O_EXCL) find the name taken.
  int namesTaken = 0;

  // What happened: calls that failed with EINTR, and calls cut short.
  int interrupted = 0;
  int shortened = 0;
  int calls = 0;
};

// The faults in force; a test sets them through ScopedFaults.
Faults& Current();

// Sets faults for one scope and clears them at its end.
class ScopedFaults {
 public:
  explicit ScopedFaults(const Faults& faults) { Current() = faults; }
  ~ScopedFaults() { Current() = Faults{}; }
  ScopedFaults(const ScopedFaults&) = delete;
  ScopedFaults& operator=(const ScopedFaults&) = delete;
};

int open(const char* path, int flags, mode_t mode = 0);
// Faults as open's; the folder is a job room's descriptor.
int openat(int folder, const char* path, int flags, mode_t mode = 0);
int fstatat(int folder, const char* path, struct ::stat* status, int flags);
int mkdirat(int folder, const char* path, mode_t mode);
// Faults as unlink's.
int unlinkat(int folder, const char* path, int flags);
int fcntl(int fd, int command, int argument);
uid_t geteuid();
int close(int fd);
ssize_t pread(int fd, void* buffer, size_t count, off_t offset);
ssize_t write(int fd, const void* data, size_t count);
int fstat(int fd, struct ::stat* status);
int stat(const char* path, struct ::stat* status);
int mkdir(const char* path, mode_t mode);
int unlink(const char* path);
int rename(const char* from, const char* to);
int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags);
int rmdir(const char* path);
int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags);
int access(const char* path, int mode);
pid_t getpid();
int statvfs(const char* path, struct ::statvfs* volume);

}  // namespace syscall_mock
