// Several korvel-convert started together on one record file and one save
// folder, as two windows or scripts converting terminals' exports do: each
// job gets a folder of its own, and each folder holds what a single run
// writes.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "support/JobOutput.h"
#include "support/Process.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

constexpr int kJobs = 8;

TEST(ConcurrentJobs, EachJobGetsAFolderOfItsOwn) {
  TempDir dir;
  const PhotoJob job = MakePhotoJob(3, 12, 7);
  const fs::path record = dir / "TIME0001.TXT";
  WriteFile(record, job.records);

  const fs::path single = dir / "single";
  fs::create_directories(single);
  ASSERT_EQ(RunProcess(ConvertCommand(record, single)).status, 0);
  const auto expected = ReadTree(single / "TIME0001");
  ASSERT_EQ(expected.size(), job.photos.size() + job.reports.size() + 3 + 3);  // months, Photo

  const fs::path save = dir / "save";
  fs::create_directories(save);
  std::vector<std::unique_ptr<ChildProcess>> children;
  children.reserve(kJobs);
  for (int i = 0; i < kJobs; ++i) {
    children.push_back(std::make_unique<ChildProcess>(
        ConvertCommand(record, save), std::vector<std::string>{}, Streams::Capture));
  }
  for (auto& child : children) {
    EXPECT_EQ(child->Wait(), 0) << child->Err();
    EXPECT_EQ(child->Out(), "Record data conversion was completed.\n");
    EXPECT_EQ(child->Err(), "");
  }

  std::set<std::string> folders;
  for (const auto& entry : fs::directory_iterator(save)) {
    folders.insert(entry.path().filename().string());
    EXPECT_TRUE(ReadTree(entry.path()) == expected)
        << entry.path().filename() << " differs from a single run's output";
  }
  std::set<std::string> names = {"TIME0001"};
  for (int n = 1; n < kJobs; ++n) names.insert("TIME0001-(" + std::to_string(n) + ")");
  EXPECT_EQ(folders, names);
}

}  // namespace
