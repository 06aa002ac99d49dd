// How many processors this process may run on: the ones its affinity mask
// allows (taskset, a job object, a container), not all of the machine's.
#pragma once

namespace platform {

// At least 1.
int UsableProcessors();

}  // namespace platform
