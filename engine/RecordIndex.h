// One entry per valid access record found by the scan.
#pragma once

#include <cstdint>

// Offsets are kept in 64 bits so files of 2 GiB and more convert; the photo
// flag sits in the top bit, beside the offset.
inline constexpr uint64_t RECORD_HAS_PHOTO = uint64_t{1} << 63;
inline constexpr uint64_t RECORD_OFFSET_MASK = ~RECORD_HAS_PHOTO;

struct RecordIndex {
  uint64_t dwOffset;    // byte offset of the record's time line, plus the photo flag
  char16_t wcDate[12];  // YYMMDDhhmmss, not terminated
};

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
