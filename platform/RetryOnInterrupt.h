// A system call repeated for as long as a signal interrupts it, in one place
// for the platform layer and everything else that calls the system directly.
#pragma once

#include <cerrno>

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
