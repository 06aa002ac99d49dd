// Properties of what a job showed, checked on the events of the tests'
// recording double (tests/support/ScriptedJob), which the fuzz targets share.
#pragma once

#include "support/ScriptedJob.h"

namespace fuzzing {

using testing_support::ScriptedJob;

// Every status line and box shows a catalogue text, every position is 0 to
// 100, and nothing follows the job's end.
void CheckEvents(const ScriptedJob& job);

// The end of a whole job besides: one post of the returned code, which is
// never a stop; at most one count question; a failure shows one error box
// and no completion, a completion no error.
void CheckJobEnd(const ScriptedJob& job, JobResult result);

}  // namespace fuzzing
