// Every system call of the POSIX stand-ins is written KORVEL_SYSTEM(call(...)).
// The ordinary build calls the C library. The system-call tests compile these
// sources again with their own KORVEL_SYSTEM, which reaches replacements that
// can be interrupted, cut short or made to fail
// (tests/syscalls/SystemCallMock.h).
#pragma once

#include <cerrno>

#ifndef KORVEL_SYSTEM
#define KORVEL_SYSTEM(call) ::call
#endif

namespace platform {

// Repeats a system call for as long as a signal interrupts it (-1 with
// EINTR); any other result, errno with it, goes back to the caller.
template <typename Call>
auto RetryOnInterrupt(Call call) -> decltype(call()) {
  decltype(call()) result;
  do {
    result = call();
  } while (result == -1 && errno == EINTR);
  return result;
}

}  // namespace platform
