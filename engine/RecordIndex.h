// One entry per valid access record found by the scan.
#pragma once

#include <cstdint>

// Offsets are kept in 64 bits so files of 2 GiB and more convert; the photo
// flag sits in the top bit, and in a job of several record files the number
// of the record's file (0 for the first) in the 15 bits below it. Offsets
// keep 48 bits, 256 TiB.
inline constexpr uint64_t RECORD_HAS_PHOTO = uint64_t{1} << 63;
inline constexpr int RECORD_FILE_SHIFT = 48;
inline constexpr uint64_t RECORD_FILE_MASK = uint64_t{0x7FFF} << RECORD_FILE_SHIFT;
inline constexpr uint64_t RECORD_OFFSET_MASK = (uint64_t{1} << RECORD_FILE_SHIFT) - 1;
inline constexpr int kMaxRecordFiles = 0x8000;

struct RecordIndex {
  uint64_t dwOffset;    // byte offset of the record's time line, plus the photo flag
  char16_t wcDate[12];  // YYMMDDhhmmss, not terminated
};

inline int RecordFileNumber(const RecordIndex& entry) {
  return static_cast<int>((entry.dwOffset & RECORD_FILE_MASK) >> RECORD_FILE_SHIFT);
}

// Comparison of two entries in the qsort form: negative when a is newer, so
// sorting by it puts the newest first.
inline int CompareRecordTime(const void* a, const void* b) {
  const auto* left = static_cast<const RecordIndex*>(a);
  const auto* right = static_cast<const RecordIndex*>(b);
  for (int i = 0; i < 12; ++i) {
    if (left->wcDate[i] != right->wcDate[i]) return left->wcDate[i] > right->wcDate[i] ? -1 : 1;
  }
  return 0;
}
