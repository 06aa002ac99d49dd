// The free-space estimate in whole clusters.
#include <gtest/gtest.h>

#include <vector>

#include "engine/DiskSpace.h"

namespace {

// A sorted index: n entries per month, newest month first, the first `photos`
// entries with the photo flag.
std::vector<RecordIndex> Index(const std::vector<std::pair<std::u16string, int>>& months,
                               int photos) {
  std::vector<RecordIndex> index;
  for (const auto& [yymm, count] : months) {
    for (int i = 0; i < count; ++i) {
      RecordIndex entry{};
      const std::u16string date = yymm + u"01000000";
      entry.time = platform::RecordTime::FromDigits(date.data());
      if (static_cast<int>(index.size()) < photos) entry.hasPhoto = 1;
      index.push_back(entry);
    }
  }
  return index;
}

TEST(DiskSpace, Estimates) {
  struct Case {
    const char* what;
    std::vector<RecordIndex> index;
    uint64_t bytes;
  };
  constexpr uint64_t kCluster = 4096;
  const Case cases[] = {
      // 5 + 4 + 7 clusters and 10 photos of 8192 bytes.
      {"worked example", Index({{u"1305", 100}, {u"1304", 41}, {u"1303", 50}}, 10), 147456},
      {"empty index", {}, 6 * kCluster},
      {"one month is the last group", Index({{u"1305", 100}}, 0), (2 + 6) * kCluster},
      {"40 records drop to 0 clusters", Index({{u"1305", 40}, {u"1304", 1}}, 0),
       (3 + 6) * kCluster},
      {"same month of two years", Index({{u"1401", 1}, {u"1301", 1}}, 0), (3 + 6) * kCluster},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EstimateRecordSpace(c.index.data(), static_cast<int>(c.index.size()), 4096), c.bytes)
        << c.what;
  }
  EXPECT_EQ(EstimateUserSpace(4096), 112288u);
}

// Each view adds its allowances per record, photo and month (and its
// once-a-job files); without a view nothing is added.
TEST(DiskSpace, ViewAllowances) {
  constexpr uint64_t kCluster = 4096;
  constexpr uint64_t kRecords = 141;
  constexpr uint64_t kPhotos = 10;
  const std::vector<RecordIndex> index = Index({{u"1305", 100}, {u"1304", 41}}, 10);
  struct Case {
    const char* what;
    ViewChoice views;
    uint64_t bytes;
  };
  const Case cases[] = {
      {"none", {}, 0},
      {"spreadsheets", {true, false, false}, kRecords * 40 + 4 * kCluster},
      {"pages", {false, true, false}, kRecords * 128 + kPhotos * 128 + (2 + 2) * kCluster},
      {"workbooks", {false, false, true}, kRecords * 256 + kPhotos * 256 + (2 * 4 + 4) * kCluster},
      {"all three",
       {true, true, true},
       kRecords * (40 + 128 + 256) + kPhotos * (128 + 256) + (4 + 4 + 12) * kCluster},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EstimateViewSpace(index.data(), static_cast<int>(index.size()), kCluster, c.views),
              c.bytes)
        << c.what;
  }
  EXPECT_EQ(EstimateViewSpace(nullptr, 0, kCluster, {true, true, true}), (2 + 4) * kCluster);
}

}  // namespace
