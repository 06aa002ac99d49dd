#include "engine/DiskSpace.h"

#include <limits>

#include "engine/KorvelJob.h"
#include "platform/FileSystem.h"

namespace {

constexpr uint64_t kBytesPerRecord = 100;
constexpr uint64_t kBytesPerPhoto = 8192;
constexpr uint64_t kClustersPerMonth = 3;
constexpr uint64_t kClustersLastMonth = 6;

bool SameMonth(const RecordIndex& a, const RecordIndex& b) {
  return a.time.Month() == b.time.Month();
}

// Each view's allowance: what it took at the least in jobs with short ids
// and names (a few digits, ten letters), rounded down, so that a job refused
// plainly could not have fitted.
struct ViewAllowance {
  uint64_t perRecord;
  uint64_t perPhoto;
  uint64_t clustersPerMonth;  // the month's files, each at least a cluster
};
// The month's CSV row (38 bytes) and its share of the day summary.
constexpr ViewAllowance kSpreadsheets{40, 0, 2};
// A month page row (90 bytes) and a people page row (50); a photo adds its
// link and picture to both (about 90 each).
constexpr ViewAllowance kPages{128, 128, 1};
// all.xlsx's sheet in its temporary file, kept in the job folder until the
// end (215 bytes a row), and the compressed rows of both workbooks (44); a
// photo's link adds its cell and its relation in both (about 380).
constexpr ViewAllowance kWorkbooks{256, 256, 4};

struct IndexCounts {
  uint64_t records = 0;
  uint64_t photos = 0;
  uint64_t months = 0;
};

IndexCounts Count(const RecordIndex* index, int count) {
  IndexCounts counts;
  for (int i = 0; i < count; ++i) {
    if (i == 0 || !SameMonth(index[i], index[i - 1])) ++counts.months;
    if (index[i].hasPhoto != 0) ++counts.photos;
  }
  counts.records = static_cast<uint64_t>(count < 0 ? 0 : count);
  return counts;
}

uint64_t Allowance(const ViewAllowance& view, const IndexCounts& counts, uint64_t clusterSize) {
  return view.perRecord * counts.records + view.perPhoto * counts.photos +
         view.clustersPerMonth * counts.months * clusterSize;
}

}  // namespace

uint64_t EstimateViewSpace(const RecordIndex* index, int count, uint64_t clusterSize,
                           ViewChoice views) {
  if (!views.spreadsheets && !views.pages && !views.workbooks) return 0;
  const IndexCounts counts = Count(index, count);
  uint64_t bytes = 0;
  if (views.spreadsheets) bytes += Allowance(kSpreadsheets, counts, clusterSize);
  // The index page and the people folder, once.
  if (views.pages) bytes += Allowance(kPages, counts, clusterSize) + 2 * clusterSize;
  // all.xlsx, once.
  if (views.workbooks) bytes += Allowance(kWorkbooks, counts, clusterSize) + 4 * clusterSize;
  return bytes;
}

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
    if (index[i].hasPhoto != 0) ++photos;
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
  const uint64_t needed =
      kind == JobKind::UserFile
          ? EstimateUserSpace(cluster)
          : EstimateRecordSpace(m_pIndex, m_nRecords, cluster) +
                EstimateViewSpace(
                    m_pIndex, m_nRecords, cluster,
                    {m_Options.writeSpreadsheets, m_Options.writePages, m_Options.writeWorkbooks});
  // Saturate rather than wrap on a volume larger than 2^64 bytes.
  const uint64_t free = space.freeClusters > std::numeric_limits<uint64_t>::max() / cluster
                            ? std::numeric_limits<uint64_t>::max()
                            : space.freeClusters * cluster;
  if (needed < free) return true;
  ShowError(MSG_FREE_SPACE_SHORT);
  return false;
}
