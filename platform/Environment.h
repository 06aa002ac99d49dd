// Settings that front ends read from the environment, for the job options
// they hand on; the engine itself reads none.
#pragma once

#include <optional>

namespace platform {

// KORVEL_WRITERS: how many threads write photos beside the worker, 0 for
// the serial path; nothing when unset or not a number from 0 to 64.
std::optional<int> PhotoWritersSetting();

}  // namespace platform
