// The free-space estimate of a job's output, in whole clusters of the volume.
#pragma once

#include <cstdint>

#include "engine/RecordIndex.h"

// Bytes an access record job needs for a sorted index of count entries.
uint64_t EstimateRecordSpace(const RecordIndex* index, int count, uint64_t clusterSize);
// The optional outputs a job writes beside its reports.
struct ViewChoice {
  bool spreadsheets = false;  // 20YYMM.csv, 20YYMM-days.csv
  bool pages = false;         // 20YYMM.html, people pages, index.html
  bool workbooks = false;     // 20YYMM.xlsx, all.xlsx and their temporary files
};
// What the chosen views add to EstimateRecordSpace: fixed allowances per
// record, per photo and per month for each view (docs/after-a-failure.md
// and the README list them). The index holds no id or name lengths, so they
// are typical sizes, not bounds: a job that plainly cannot fit is refused,
// one of unusually long names may still run out of room.
uint64_t EstimateViewSpace(const RecordIndex* index, int count, uint64_t clusterSize,
                           ViewChoice views);
// Bytes a user file job needs, whatever the file's size.
uint64_t EstimateUserSpace(uint64_t clusterSize);
