// Every system call of the POSIX stand-ins is written KORVEL_SYSTEM(call(...)).
// The ordinary build calls the C library. The system-call tests compile these
// sources again with their own KORVEL_SYSTEM, which reaches replacements that
// can be interrupted, cut short or made to fail
// (tests/syscalls/SystemCallMock.h).
#pragma once

#include "platform/RetryOnInterrupt.h"

#ifndef KORVEL_SYSTEM
#define KORVEL_SYSTEM(call) ::call
#endif
