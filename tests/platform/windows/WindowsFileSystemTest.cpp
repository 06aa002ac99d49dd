// Files and folders on Windows: backslash paths and non-ASCII names through
// the wide-character calls, and the free space of a drive's root.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "platform/FileWriter.h"
#include "platform/Paths.h"
#include "platform/TextReader.h"
#include "platform/Utf.h"
#include "platform/windows/Wide.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

std::u16string Folder(const TempDir& dir) { return dir.path().u16string(); }

TEST(WindowsFiles, BackslashAndSlashPathsWithNonAsciiNames) {
  TempDir dir;
  // データ: the name must reach the system as UTF-16, not through a code page.
  const std::u16string data = Folder(dir) + u"\\\u30C7\u30FC\u30BF";
  ASSERT_TRUE(platform::MakeFolder(data));
  EXPECT_FALSE(platform::MakeFolder(data)) << "it exists already";
  EXPECT_TRUE(platform::IsDirectory(data));
  EXPECT_TRUE(platform::IsDirectory(Folder(dir) + u"/\u30C7\u30FC\u30BF/"));

  const std::u16string file = data + u"\\TIME0001.TXT";
  platform::TextWriter writer;
  ASSERT_TRUE(writer.Create(file));
  ASSERT_TRUE(writer.WriteText("Return(result=\"success\"\n)"));
  ASSERT_TRUE(writer.Commit());
  EXPECT_TRUE(std::filesystem::exists(dir.path() / u"\u30C7\u30FC\u30BF" / "TIME0001.TXT"));

  const std::u16string slashed = Folder(dir) + u"/\u30C7\u30FC\u30BF/TIME0001.TXT";
  EXPECT_TRUE(platform::Exists(slashed));
  EXPECT_FALSE(platform::IsDirectory(slashed));
  platform::TextReader reader;
  ASSERT_TRUE(reader.Open(slashed));
  std::string line;
  ASSERT_TRUE(reader.ReadString(line));
  EXPECT_EQ(line, "Return(result=\"success\"") << "CR LF arrives as LF";
  ASSERT_TRUE(reader.Seek(-1, platform::SeekFrom::End));
  ASSERT_TRUE(reader.ReadString(line));
  EXPECT_EQ(line, ")");
  reader.Close();

  EXPECT_TRUE(platform::RemoveFile(file));
  EXPECT_FALSE(platform::Exists(file));
  EXPECT_FALSE(platform::RemoveFile(file));
}

TEST(WindowsFiles, FolderAndHeldFileCannotBeOpened) {
  TempDir dir;
  const std::u16string folder = Folder(dir) + u"\\TIME0001.TXT";
  ASSERT_TRUE(platform::MakeFolder(folder));
  platform::TextReader reader;
  EXPECT_TRUE(platform::Exists(folder));
  EXPECT_FALSE(reader.Open(folder)) << "a folder of that name";

  const std::u16string file = Folder(dir) + u"\\USER0001.TXT";
  platform::BinaryWriter writer;
  ASSERT_TRUE(writer.Create(file));
  ASSERT_TRUE(writer.Commit());
  ASSERT_TRUE(reader.Open(file));
  platform::TextReader second;
  EXPECT_FALSE(second.Open(file)) << "opened without sharing, as the run-time's text mode";
  reader.Close();
  EXPECT_TRUE(second.Open(file));
  second.Close();

  // The readers of a job of several files share the file among themselves.
  ASSERT_TRUE(reader.Open(file, true));
  EXPECT_TRUE(second.Open(file, true)) << "two readers that share";
  platform::TextReader exclusive;
  EXPECT_FALSE(exclusive.Open(file)) << "one that does not share, while they read";
}

TEST(WindowsFiles, ExistsNeverFindsMoreThan259Units) {
  TempDir dir;
  const std::u16string base = Folder(dir) + u"\\";
  ASSERT_LT(base.size(), 200u);
  // A folder whose path has exactly 259 units, and one of 260 below it.
  const std::u16string fits = base + std::u16string(259 - base.size(), u'a');
  ASSERT_EQ(fits.size(), 259u);
  ASSERT_TRUE(CreateDirectoryW(platform::Wide(fits), nullptr));
  EXPECT_TRUE(platform::Exists(fits));
  EXPECT_FALSE(platform::Exists(fits + u"\\"));
  std::u16string full;
  EXPECT_TRUE(platform::FullPath(fits, u"C:\\", full));
  EXPECT_FALSE(platform::FullPath(fits + u"\\", u"C:\\", full));
  RemoveDirectoryW(platform::Wide(fits));
}

TEST(WindowsFreeSpace, MeasuredOnTheDriveRoot) {
  TempDir dir;
  const std::u16string root = platform::FreeSpaceRoot(Folder(dir));
  ASSERT_EQ(root.size(), 3u);
  EXPECT_EQ(root.substr(1), u":\\");

  DWORD sectors = 0, bytes = 0, freeClusters = 0, total = 0;
  ASSERT_TRUE(GetDiskFreeSpaceW(platform::Wide(root), &sectors, &bytes, &freeClusters, &total));
  platform::FreeSpace space;
  ASSERT_TRUE(platform::GetFreeSpace(root, space));
  EXPECT_EQ(space.clusterSize, uint64_t{sectors} * bytes);
  EXPECT_GT(space.clusterSize, 0u);
  EXPECT_GT(space.freeClusters, 0u);
}

TEST(WindowsFreeSpace, FailsForADriveThatIsNotThere) {
  const DWORD drives = GetLogicalDrives();
  char16_t letter = 0;
  for (int i = 25; i >= 3 && letter == 0; --i) {
    if ((drives & (DWORD{1} << i)) == 0) letter = static_cast<char16_t>(u'A' + i);
  }
  if (letter == 0) GTEST_SKIP() << "every drive letter is taken";
  platform::FreeSpace space;
  EXPECT_FALSE(platform::GetFreeSpace(std::u16string(1, letter) + u":\\", space));
  EXPECT_EQ(space.clusterSize, 0u);
}

}  // namespace
