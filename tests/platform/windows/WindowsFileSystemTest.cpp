// Files and folders on Windows: backslash paths and non-ASCII names through
// the wide-character calls, and the free space of a drive's root.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "platform/FileWriter.h"
#include "platform/Paths.h"
#include "platform/SystemPath.h"
#include "platform/TextReader.h"
#include "platform/Utf.h"
#include "platform/windows/Wide.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

// Plain UTF-16 text rather than a filesystem path, so that each test chooses the separator that
// follows it; the path type's own operator/ would put one in.
std::u16string Folder(const TempDir& dir) { return dir.path().u16string(); }

// The file is written through a '\' path and read back through a '/' path, so both spellings have
// to reach the same file. The std::filesystem check in between does not rely on the platform layer
// for its answer.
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
  // One byte before the end is the ')': the text has no line end after it, so this also shows that
  // an unfinished last line is read whole.
  ASSERT_TRUE(reader.Seek(-1, platform::SeekFrom::End));
  ASSERT_TRUE(reader.ReadString(line));
  EXPECT_EQ(line, ")");
  reader.Close();

  EXPECT_TRUE(platform::RemoveFile(file));
  EXPECT_FALSE(platform::Exists(file));
  // Removing what is no longer there counts as a failure, not as done.
  EXPECT_FALSE(platform::RemoveFile(file));
}

TEST(WindowsFiles, FolderAndHeldFileCannotBeOpened) {
  TempDir dir;
  // The folder bears a record file's name. Exists() is true for it and Open() still fails, so a
  // caller must not take the first for the second.
  const std::u16string folder = Folder(dir) + u"\\TIME0001.TXT";
  ASSERT_TRUE(platform::MakeFolder(folder));
  platform::TextReader reader;
  EXPECT_TRUE(platform::Exists(folder));
  EXPECT_FALSE(reader.Open(folder)) << "a folder of that name";

  const std::u16string file = Folder(dir) + u"\\USER0001.TXT";
  platform::BinaryWriter writer;
  ASSERT_TRUE(writer.Create(file));
  // Nothing was written, so the readers below open a file of no bytes, which is not an error.
  ASSERT_TRUE(writer.Commit());
  ASSERT_TRUE(reader.Open(file));
  platform::TextReader second;
  EXPECT_FALSE(second.Open(file)) << "opened without sharing, as the run-time's text mode";
  reader.Close();
  // The same open works as soon as the first reader lets go, so it was the held file that stopped
  // it and not its name or its emptiness.
  EXPECT_TRUE(second.Open(file));
  second.Close();

  // The readers of a job of several files share the file among themselves.
  ASSERT_TRUE(reader.Open(file, true));
  EXPECT_TRUE(second.Open(file, true)) << "two readers that share";
  platform::TextReader exclusive;
  EXPECT_FALSE(exclusive.Open(file)) << "one that does not share, while they read";
}

TEST(WindowsPaths, SystemPathIsTheExtendedFormOfTheSameName) {
  struct Case {
    std::u16string given;
    std::u16string expected;
  };
  const Case cases[] = {
      {u"C:\\data\\TIME0001.TXT", u"\\\\?\\C:\\data\\TIME0001.TXT"},
      // Normalised first, as a plain path would have been.
      {u"C:/data/./old/../TIME0001.TXT", u"\\\\?\\C:\\data\\TIME0001.TXT"},
      {u"C:\\data\\name. ", u"\\\\?\\C:\\data\\name"},
      {u"C:\\", u"\\\\?\\C:\\"},
      {u"\\\\server\\share\\\u4FDD\u5B58", u"\\\\?\\UNC\\server\\share\\\u4FDD\u5B58"},
      {u"//server/share/x", u"\\\\?\\UNC\\server\\share\\x"},
      // Already extended, or not a full path: as given.
      {u"\\\\?\\C:\\a\\..\\b", u"\\\\?\\C:\\a\\..\\b"},
      {u"\\\\?\\UNC\\server\\share", u"\\\\?\\UNC\\server\\share"},
      {u"relative\\name", u"relative\\name"},
      {u"C:name", u"C:name"},
      {u"\\folder", u"\\folder"},
      {u"", u""},
  };
  for (const Case& c : cases) {
    // Compared as UTF-8 so that a mismatch is printed as readable text.
    EXPECT_EQ(platform::ToUtf8(platform::SystemPath(c.given)), platform::ToUtf8(c.expected))
        << platform::ToUtf8(c.given);
  }
}

// Past CreateDirectoryW's 248 and MAX_PATH's 260 units, in both forms: the
// folders and whole files of a job under the longest save folder.
TEST(WindowsFiles, FoldersAndFilesPastThePathLimits) {
  TempDir dir;
  std::u16string folder = Folder(dir);
  // Each round adds 61 units, a separator and 60 letters of one UTF-16 unit each, so the loop ends
  // with a path of 301 to 361 units. Every level is made before the next is put under it.
  while (folder.size() <= 300) {
    folder += u"\\" + std::u16string(60, u'\u3042');
    ASSERT_TRUE(platform::MakeFolder(folder)) << folder.size();
  }
  ASSERT_GT(folder.size(), 300u);
  // The plain and the extended form name the same folder, so the second round finds whatever the
  // first one leaves behind.
  for (const std::u16string& base : {folder, platform::SystemPath(folder)}) {
    EXPECT_TRUE(platform::IsDirectory(base));
    EXPECT_TRUE(platform::Exists(base)) << "found past 259 units";
    // The same call twice: the first makes the folder, the second must tell a taken name apart
    // from success.
    EXPECT_EQ(platform::MakeNewDirectory(base + u"\\201301"), platform::NewFolder::Made);
    EXPECT_EQ(platform::MakeNewDirectory(base + u"\\201301"), platform::NewFolder::NameTaken);
    const std::u16string file = base + u"\\201301\\20130101083000.jpg";
    platform::BinaryWriter writer;
    ASSERT_TRUE(writer.CreateWhole(file));
    ASSERT_TRUE(writer.Write("photo"));
    ASSERT_TRUE(writer.Commit());
    EXPECT_TRUE(platform::Exists(file));
    platform::TextReader reader;
    ASSERT_TRUE(reader.Open(file));
    std::string line;
    ASSERT_TRUE(reader.ReadString(line));
    EXPECT_EQ(line, "photo");
    reader.Close();
    EXPECT_TRUE(platform::RemoveFile(file));
    EXPECT_FALSE(platform::Exists(file));
    // Without this the second round would get NameTaken where it expects Made. The call goes
    // straight to the system, so it needs the extended form to get past the limit, and it removes
    // only an empty folder, which is why the file goes first.
    RemoveDirectoryW(platform::Wide(platform::SystemPath(base + u"\\201301")));
  }
  // The file calls above accept this folder, but FullPath() still refuses it: at more than 300
  // units it is over the 259 allowed there.
  std::u16string full;
  EXPECT_FALSE(platform::FullPath(folder, u"C:\\", full)) << "the checks keep their limit";
}

TEST(WindowsFreeSpace, MeasuredOnTheDriveRoot) {
  TempDir dir;
  const std::u16string root = platform::FreeSpaceRoot(Folder(dir));
  // A letter, a colon and a backslash. The temporary folder has to be on a drive: the root of a
  // network share is longer and would stop the test here.
  ASSERT_EQ(root.size(), 3u);
  EXPECT_EQ(root.substr(1), u":\\");

  DWORD sectors = 0, bytes = 0, freeClusters = 0, total = 0;
  // Asks the system directly for figures to compare with. The first two are sectors per cluster
  // and bytes per sector.
  ASSERT_TRUE(GetDiskFreeSpaceW(platform::Wide(root), &sectors, &bytes, &freeClusters, &total));
  platform::FreeSpace space;
  ASSERT_TRUE(platform::GetFreeSpace(root, space));
  // Widened before multiplying, as the product of two DWORDs would be cut to 32 bits. Free
  // clusters are only checked to be above zero, since other programs may change the number between
  // the two calls.
  EXPECT_EQ(space.clusterSize, uint64_t{sectors} * bytes);
  EXPECT_GT(space.clusterSize, 0u);
  EXPECT_GT(space.freeClusters, 0u);
}

TEST(WindowsFreeSpace, FailsForADriveThatIsNotThere) {
  const DWORD drives = GetLogicalDrives();
  char16_t letter = 0;
  // Bit 0 stands for A, so this looks from Z (25) down to D (3) and stops at the first letter not
  // in use: with Z taken and Y free, i ends its work at 24 and letter is 'Y'. A, B and C are not
  // tried.
  for (int i = 25; i >= 3 && letter == 0; --i) {
    if ((drives & (DWORD{1} << i)) == 0) letter = static_cast<char16_t>(u'A' + i);
  }
  if (letter == 0) GTEST_SKIP() << "every drive letter is taken";
  platform::FreeSpace space;
  EXPECT_FALSE(platform::GetFreeSpace(std::u16string(1, letter) + u":\\", space));
  // A failed call must leave no cluster size behind that could pass for a measured one.
  EXPECT_EQ(space.clusterSize, 0u);
}

}  // namespace
