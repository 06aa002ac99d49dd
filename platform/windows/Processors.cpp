/*
 * Counts the processors this process may run on, falling back to the machine's count and then to
 * 1.
 */
#include "platform/Processors.h"

#include <windows.h>

#include <bit>
#include <thread>

namespace platform {

int UsableProcessors() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  // One bit per processor: a mask of 0b1011 gives 3.
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    return std::popcount(static_cast<unsigned long long>(process));
  }
  const unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? static_cast<int>(machine) : 1;
}

}  // namespace platform
