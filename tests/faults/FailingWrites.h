// Makes writes, or reads, fail with EIO from a chosen point of a job on: a
// seccomp filter on write(2), pwrite64(2) and writev(2), or on read(2),
// pread64(2) and readv(2). It cannot be removed, so it is for a child
// process only.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include "support/PrivateMount.h"

namespace testing_support {

#if defined(__x86_64__)
inline constexpr unsigned kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
inline constexpr unsigned kAuditArch = AUDIT_ARCH_AARCH64;
#else
inline constexpr unsigned kAuditArch = 0;
#endif

enum class Calls { Writes, Reads };

// Every write (or read) on a descriptor from `first` up to the child's
// channel fails with EIO; the standard streams and the channel keep working.
// Returns an empty text, or what failed.
inline std::string FailFrom(Calls calls, int first) {
  if (kAuditArch == 0) return "no seccomp filter for this architecture";
  constexpr unsigned kArgument0 = offsetof(struct seccomp_data, args[0]);
  const bool writes = calls == Calls::Writes;
  struct sock_filter program[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(writes ? SYS_write : SYS_read), 3,
               0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K,
               static_cast<unsigned>(writes ? SYS_pwrite64 : SYS_pread64), 2, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(writes ? SYS_writev : SYS_readv), 1,
               0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArgument0),  // the descriptor's low 32 bits
      BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, static_cast<unsigned>(first), 0, 2),
      BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, static_cast<unsigned>(kChildChannelFd), 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EIO),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  struct sock_fprog filter = {static_cast<unsigned short>(sizeof program / sizeof program[0]),
                              program};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter, 0, 0) != 0) {
    return std::string("seccomp: ") + std::strerror(errno);
  }
  return {};
}

}  // namespace testing_support
