// The free-space estimate of a job's output, in whole clusters of the volume.
#pragma once

#include <cstdint>

#include "engine/RecordIndex.h"

// Bytes an access record job needs for a sorted index of count entries.
uint64_t EstimateRecordSpace(const RecordIndex* index, int count, uint64_t clusterSize);
// Bytes a user file job needs, whatever the file's size.
uint64_t EstimateUserSpace(uint64_t clusterSize);
