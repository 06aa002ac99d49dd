/*
 * Runs the platform's file calls on real files in a temporary directory and compares the results
 * with std::filesystem, stat and statvfs. Paths go in as UTF-16, while the set-up and the
 * cross-checks use the native form. The fixture builds the same small tree anew for each test that
 * uses it, so a test may add or delete entries freely.
 */
#include "platform/FileSystem.h"

#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <gtest/gtest.h>

#include "platform/Utf.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;
using testing_support::U16;
using testing_support::WriteFile;

namespace fs = std::filesystem;

class FileSystemTree : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(dir / "folder");
    WriteFile(dir / "TIME0001.TXT", "x");
    fs::create_directory_symlink(dir / "folder", dir / "folderLink");
    fs::create_symlink(dir / "TIME0001.TXT", dir / "fileLink");
    // The target is never created, so a call that follows links finds nothing although the link
    // itself is there.
    fs::create_symlink(dir / "gone", dir / "dangling");
  }
  std::u16string Path(const std::string& name) const { return U16((dir / name).string()); }

  TempDir dir;
};

TEST_F(FileSystemTree, IsDirectoryOnlyForFolders) {
  const struct {
    std::string name;
    bool folder;
  } cases[] = {
      {"folder", true},    {"folderLink", true}, {"TIME0001.TXT", false},
      {"fileLink", false}, {"dangling", false},  {"missing", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::IsDirectory(Path(c.name)), c.folder) << c.name;
  EXPECT_FALSE(platform::IsDirectory(u""));
}

TEST_F(FileSystemTree, ExistsForFilesAndFolders) {
  const struct {
    std::string name;
    bool exists;
  } cases[] = {
      {"folder", true},    {"TIME0001.TXT", true}, {"folderLink", true},    {"fileLink", true},
      {"dangling", false}, {"missing", false},     {"time0001.txt", false},  // names are exact
  };
  for (const auto& c : cases) EXPECT_EQ(platform::Exists(Path(c.name)), c.exists) << c.name;
  EXPECT_FALSE(platform::Exists(u""));
  // A NUL would cut the name short to the existing folder.
  EXPECT_FALSE(platform::Exists(Path("folder") + u'\0' + u"junk"));
}

// An existing file whose full path has exactly `units` UTF-16 units; é takes
// two bytes in the file system's UTF-8 but one unit.
std::u16string MakeFileOfPathLength(const TempDir& dir, size_t units) {
  // The wanted length must exceed the directory's own by at least 2, for a slash and one letter;
  // otherwise the subtraction below wraps around.
  std::u16string path = dir.u16();
  // Folders of 100 units (200 bytes) while a folder and a name still fit.
  while (path.size() + 101 + 2 <= units) {
    path += u'/' + std::u16string(100, u'é');
    fs::create_directory(platform::ToUtf8(path));
  }
  path += u'/';
  // The slash is already counted in path.size(). From a 20-unit directory and units = 300, two
  // folders give 222, the slash 223, and the name fills the last 77. The loop leaves at most 101
  // units for the name, or 202 bytes, which stays under the usual 255-byte limit for one name.
  path.append(units - path.size(), u'é');
  WriteFile(platform::ToUtf8(path), "x");
  return path;
}

// A job folder under the longest save folder holds files past 259 units (a
// user list at 263): the index must find them as the Windows build does.
TEST(FileSystemExists, PathsPastTheWindowsLimitAreFound) {
  for (const size_t units : {259u, 260u, 263u, 300u}) {
    TempDir dir;
    const std::u16string path = MakeFileOfPathLength(dir, units);
    ASSERT_EQ(path.size(), units);
    EXPECT_TRUE(platform::Exists(path)) << units;
    // One more letter names no file, so a lookup that dropped the last unit would show up here.
    EXPECT_FALSE(platform::Exists(path + u"x")) << units;
    EXPECT_TRUE(platform::IsDirectory(path.substr(0, path.rfind(u'/')))) << units;
  }
}

TEST_F(FileSystemTree, MakeFolderLikeMkdir) {
  // The umask belongs to the whole process and affects the mode: 0777 without the bits of 022 is
  // the 0755 expected below. It is put back before the first assertion, since a failed ASSERT
  // would leave the test early.
  const mode_t previous = ::umask(022);
  const bool made = platform::MakeFolder(Path("201305"));
  ::umask(previous);
  EXPECT_TRUE(made);
  struct stat status {};
  ASSERT_EQ(::stat((dir / "201305").c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  EXPECT_EQ(status.st_mode & 0777, 0755u);

  EXPECT_TRUE(platform::MakeFolder(U16((dir / "日本語").string())));
  EXPECT_TRUE(fs::is_directory(dir / "日本語"));

  EXPECT_FALSE(platform::MakeFolder(Path("201305"))) << "exists already";
  EXPECT_FALSE(platform::MakeFolder(Path("TIME0001.TXT"))) << "a file of that name";
  EXPECT_FALSE(platform::MakeFolder(Path("missing/201305"))) << "no parent";
  EXPECT_FALSE(platform::MakeFolder(u""));
}

TEST_F(FileSystemTree, MakeNewDirectoryTellsATakenName) {
  using platform::NewFolder;
  EXPECT_EQ(platform::MakeNewDirectory(Path("TIME0001")), NewFolder::Made);
  EXPECT_TRUE(fs::is_directory(dir / "TIME0001"));
  EXPECT_EQ(platform::MakeNewDirectory(Path("TIME0001")), NewFolder::NameTaken);
  EXPECT_EQ(platform::MakeNewDirectory(Path("TIME0001.TXT")), NewFolder::NameTaken);
  EXPECT_EQ(platform::MakeNewDirectory(Path("missing/TIME0001")), NewFolder::Failed);
  EXPECT_EQ(platform::MakeNewDirectory(u""), NewFolder::Failed);
}

TEST_F(FileSystemTree, RemoveFileOnlyRemovesFiles) {
  EXPECT_TRUE(platform::RemoveFile(Path("TIME0001.TXT")));
  EXPECT_FALSE(fs::exists(dir / "TIME0001.TXT"));
  EXPECT_FALSE(platform::RemoveFile(Path("TIME0001.TXT")));
  // The folder is empty, so a call like std::filesystem::remove would have deleted it.
  EXPECT_FALSE(platform::RemoveFile(Path("folder")));
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_FALSE(platform::RemoveFile(u""));
}

TEST_F(FileSystemTree, FreeSpaceFromStatvfs) {
  platform::FreeSpace space;
  ASSERT_TRUE(platform::GetFreeSpace(dir.u16(), space));
  struct statvfs volume {};
  ASSERT_EQ(::statvfs(dir.str().c_str(), &volume), 0);
  EXPECT_EQ(space.clusterSize, volume.f_frsize);
  EXPECT_GT(space.clusterSize, 0u);
  // Only an upper bound is checked, because free space can change between the two calls.
  EXPECT_LE(space.freeClusters, static_cast<uint64_t>(volume.f_blocks));

  // Non-zero values go in first, so the zeros below prove that the failed call clears the result
  // itself.
  space.clusterSize = 7;
  space.freeClusters = 7;
  EXPECT_FALSE(platform::GetFreeSpace(Path("missing"), space));
  EXPECT_EQ(space.clusterSize, 0u);
  EXPECT_EQ(space.freeClusters, 0u);
}

}  // namespace
