// So that a failed comparison of job and step results names their numbers.
#pragma once

#include <ostream>

#include "engine/JobTypes.h"

inline void PrintTo(JobResult result, std::ostream* out) { *out << static_cast<int>(result); }
inline void PrintTo(StepResult result, std::ostream* out) { *out << static_cast<int>(result); }
