// The line korvel-convert writes on standard error once a job has ended:
// what a completed job wrote, or where a stopped one left its files.
#pragma once

#include <string>

#include "engine/KorvelJob.h"

// result: how the job ended. terminal: whether standard error is one;
// the summary of a completed job is for a person watching, the line after
// a stop for anyone. Empty when there is nothing to say.
std::string EndOfJobLine(const CKorvelJob& job, JobResult result, bool japanese, bool terminal);
