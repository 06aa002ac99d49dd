// The workbooks where their room is: their temporary files in the job folder
// (a full temporary folder does not break them), a full save folder fails
// the job with the system's reason and without the library's own lines, and
// the free-space check counts the views.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "support/PrivateMount.h"
#include "support/Process.h"
#include "support/RecordFiles.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

const std::vector<std::string> kEnvironment = {"LC_ALL=", "LC_MESSAGES=", "LANG=C",
                                               "LANGUAGE=", "TMPDIR=/tmp"};

ProcessResult Convert(std::vector<std::string> args) {
  args.insert(args.begin(), KorvelConvertPath());
  return RunProcess(args, kEnvironment);
}

std::string SkipReason() {
  if (std::getenv("KORVEL_CONVERT_EXE") != nullptr) {
    return "Wine's server opens files outside the mount";
  }
  return PrivateMountsUnavailable();
}

// Two months of records, with a photo on every third when photos is set.
std::string TwoMonths(int perMonth, size_t nameLength, bool photos) {
  std::vector<AccessRecord> records;
  for (const char* month : {"2013-05", "2013-04"}) {
    for (int i = 0; i < perMonth; ++i) {
      const std::string second = std::to_string(10 + i % 50);
      const std::string day = std::to_string(10 + i / 1000 % 18);
      records.push_back({std::string(month) + "-" + day +
                             " 14:" + std::to_string(10 + i / 50 % 50) + ":" + second,
                         std::to_string(1000 + i % 97), std::string(nameLength, 'n'),
                         photos && i % 3 == 0 ? "QUJD" : ""});
    }
  }
  return AccessFile(records);
}

// Every .xlsx below folder, by its path relative to it.
std::vector<std::string> Workbooks(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().extension() == ".xlsx") found.push_back(fs::relative(entry, folder).string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Only the temporary folder full: the workbooks are whole, byte for byte
// those of a job with room everywhere.
TEST(WorkbookRoom, FullTemporaryFolderLeavesTheWorkbooksWhole) {
  const std::string skip = SkipReason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  TempDir dir;
  WriteFile(dir / "TIME0001.TXT", TwoMonths(2000, 10, true));
  fs::create_directories(dir / "reference");
  fs::create_directories(dir / "save");
  const ProcessResult reference =
      Convert({"--lang=en", "--yes", "--xlsx", (dir / "TIME0001.TXT").string(),
               (dir / "reference").string()});
  ASSERT_EQ(reference.status, 0) << reference.err;

  const ChildResult child = RunWithPrivateMounts([&] {
    // The test's folder stays where it was: bound again, from a descriptor
    // taken before, over a folder of the same name on the new /tmp.
    const int kept = open(dir.str().c_str(), O_PATH | O_DIRECTORY);
    if (kept < 0) return std::string("open: ") + std::strerror(errno);
    const std::string failed = MountTmpfs("/tmp", "size=64k");
    if (!failed.empty()) return "mount: " + failed;
    std::error_code made;
    fs::create_directories(dir.path(), made);
    const std::string from = "/proc/self/fd/" + std::to_string(kept);
    if (mount(from.c_str(), dir.str().c_str(), nullptr, MS_BIND, nullptr) != 0) {
      return std::string("bind: ") + std::strerror(errno);
    }
    {
      std::ofstream fill("/tmp/fill", std::ios::binary);
      const std::string block(4096, 'f');
      while (fill.write(block.data(), block.size())) {
      }
    }
    // The captured output goes to the test's folder; the program's TMPDIR
    // stays /tmp.
    setenv("TMPDIR", dir.str().c_str(), 1);
    const ProcessResult run = Convert(
        {"--lang=en", "--yes", "--xlsx", (dir / "TIME0001.TXT").string(), (dir / "save").string()});
    return std::to_string(run.status) + " " + run.err;
  });
  ASSERT_TRUE(child.ran) << child.error;
  EXPECT_EQ(child.output, "0 ");
  const fs::path job = dir / "save" / "TIME0001";
  const fs::path referenceJob = dir / "reference" / "TIME0001";
  const std::vector<std::string> books = Workbooks(referenceJob);
  ASSERT_EQ(books,
            (std::vector<std::string>{"201304/201304.xlsx", "201305/201305.xlsx", "all.xlsx"}));
  EXPECT_EQ(Workbooks(job), books);
  for (const std::string& book : books) {
    EXPECT_TRUE(ReadFile(job / book) == ReadFile(referenceJob / book)) << book;
  }
  // The library's temporary files went with the workbooks.
  for (const auto& entry : fs::recursive_directory_iterator(job)) {
    EXPECT_EQ(entry.path().filename().string().rfind("tmp.", 0), std::string::npos) << entry.path();
  }
}

// The save folder's own file system fills while the workbooks are written
// (names of 3000 bytes, far beyond what the free-space check allows for):
// message 23 with the system's reason, no workbook under its name, and none
// of the library's lines.
TEST(WorkbookRoom, FullSaveFolderFailsWithTheReason) {
  const std::string skip = SkipReason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  TempDir dir;
  WriteFile(dir / "TIME0001.TXT", TwoMonths(150, 3000, false));
  const fs::path volume = dir / "volume";
  fs::create_directories(volume);
  const ChildResult child = RunWithPrivateMounts([&] {
    const std::string failed = MountTmpfs(volume.string(), "size=1m");
    if (!failed.empty()) return "mount: " + failed;
    const ProcessResult run =
        Convert({"--lang=en", "--yes", "--xlsx", (dir / "TIME0001.TXT").string(), volume.string()});
    std::string books;
    for (const std::string& book : Workbooks(volume)) books += " " + book;
    return std::to_string(run.status) + " " + run.err + "books:" + books;
  });
  ASSERT_TRUE(child.ran) << child.error;
  const std::string line =
      ": Work file could not be opened.: " + std::string(std::strerror(ENOSPC)) + "\n";
  EXPECT_EQ(child.output.rfind("1 korvel-convert: ", 0), 0u) << child.output;
  EXPECT_NE(child.output.find(line + "books:"), std::string::npos) << child.output;
  EXPECT_EQ(child.output.find("[ERROR]"), std::string::npos) << child.output;
  EXPECT_EQ(child.output.substr(child.output.find("books:")), "books:");
}

// A job whose views plainly cannot fit the save folder is refused before
// anything is written: 120,000 records take some 60 MB with every view
// (all.xlsx's temporary file alone 26 MB); with the reports alone they fit.
TEST(WorkbookRoom, FreeSpaceCheckCountsTheViews) {
  const std::string skip = SkipReason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  TempDir dir;
  WriteFile(dir / "TIME0001.TXT", TwoMonths(60000, 10, false));
  const fs::path volume = dir / "volume";
  fs::create_directories(volume);
  const ChildResult child = RunWithPrivateMounts([&] {
    const std::string failed = MountTmpfs(volume.string(), "size=50m");
    if (!failed.empty()) return "mount: " + failed;
    std::string out;
    for (const std::vector<std::string>& views :
         {std::vector<std::string>{"--csv", "--html", "--xlsx"}, std::vector<std::string>{}}) {
      std::vector<std::string> args = {"--lang=en", "--yes"};
      args.insert(args.end(), views.begin(), views.end());
      args.push_back((dir / "TIME0001.TXT").string());
      args.push_back(volume.string());
      const ProcessResult run = Convert(args);
      out +=
          std::to_string(run.status) + " " + run.err + "left:" +
          std::to_string(std::distance(fs::directory_iterator(volume), fs::directory_iterator())) +
          "\n";
    }
    return out;
  });
  ASSERT_TRUE(child.ran) << child.error;
  EXPECT_EQ(child.output, "1 korvel-convert: " + volume.string() +
                              ": Free disk space is not enough.\nleft:0\n0 left:1\n");
}

}  // namespace
