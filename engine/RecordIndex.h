// One entry per valid access record found by the scan.
#pragma once

#include <cstdint>

#include "platform/RecordTime.h"

// Offsets keep 48 bits, 256 TiB, so files of 2 GiB and more convert; in a
// job of several record files the 15 bits above give the record's file (0
// for the first), and the top bit says whether the record has a photo.
inline constexpr int kRecordOffsetBits = 48;
inline constexpr int kMaxRecordFiles = 0x8000;
inline constexpr uint64_t kMaxRecordOffset = (uint64_t{1} << kRecordOffsetBits) - 1;

struct RecordIndex {
  uint64_t offset : kRecordOffsetBits;  // of the record's time line in its file
  uint64_t file : 15;                   // its record file, by the job's order
  uint64_t hasPhoto : 1;
  platform::RecordTime time;
};
// The index can hold millions of entries: the three fields share 64 bits.
static_assert(sizeof(RecordIndex) == 32);

inline int RecordFileNumber(const RecordIndex& entry) { return static_cast<int>(entry.file); }

// Comparison of two entries in the qsort form: negative when a is newer, so
// sorting by it puts the newest first.
inline int CompareRecordTime(const void* a, const void* b) {
  return static_cast<const RecordIndex*>(b)->time.Compare(static_cast<const RecordIndex*>(a)->time);
}
