#include "engine/DiskSpace.h"

#include <algorithm>
#include <limits>

#include "engine/KorvelJob.h"
#include "platform/FileSystem.h"

namespace {

constexpr uint64_t kBytesPerRecord = 100;
constexpr uint64_t kBytesPerPhoto = 8192;
constexpr uint64_t kClustersPerMonth = 3;
constexpr uint64_t kClustersLastMonth = 6;

bool SameMonth(const RecordIndex& a, const RecordIndex& b) {
  return std::equal(a.wcDate, a.wcDate + 4, b.wcDate);
}

}  // namespace

uint64_t EstimateRecordSpace(const RecordIndex* index, int count, uint64_t clusterSize) {
  uint64_t clusters = 0;
  uint64_t photos = 0;
  uint64_t groupSize = 0;
  for (int i = 0; i < count; ++i) {
    if (i > 0 && !SameMonth(index[i], index[i - 1])) {
      clusters += kBytesPerRecord * groupSize / clusterSize + kClustersPerMonth;
      groupSize = 0;
    }
    ++groupSize;
    if (index[i].dwOffset & RECORD_HAS_PHOTO) ++photos;
  }
  // The last group of the walk, empty for an empty index, counts 6 clusters.
  clusters += kBytesPerRecord * groupSize / clusterSize + kClustersLastMonth;
  return clusters * clusterSize + photos * kBytesPerPhoto;
}

uint64_t EstimateUserSpace(uint64_t clusterSize) { return 3 * clusterSize + 100000; }

bool CKorvelJob::CheckDiskSpace(const std::u16string& root, JobKind kind) {
  platform::FreeSpace space;
  if (!platform::GetFreeSpace(root, space) || space.clusterSize == 0) {
    ShowError(MSG_FREE_SPACE_UNKNOWN);
    return false;
  }
  const uint64_t cluster = space.clusterSize;
  const uint64_t needed = kind == JobKind::UserFile
                              ? EstimateUserSpace(cluster)
                              : EstimateRecordSpace(m_pIndex, m_nRecords, cluster);
  // Saturate rather than wrap on a volume larger than 2^64 bytes.
  const uint64_t free = space.freeClusters > std::numeric_limits<uint64_t>::max() / cluster
                            ? std::numeric_limits<uint64_t>::max()
                            : space.freeClusters * cluster;
  if (needed < free) return true;
  ShowError(MSG_FREE_SPACE_SHORT);
  return false;
}
