// Paths on Windows: drive letters, '\' and '/', network shares, and the
// 259-unit limit counted with the drive.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/Utf.h"
#include "platform/windows/Wide.h"

namespace {

using platform::FullPath;
using platform::PathParts;
using platform::SplitPath;

// The limit tests pass a unit of one letter, so count is also the length in UTF-16 units. A count
// of 0 gives an empty text.
std::u16string Repeat(const std::u16string& unit, size_t count) {
  std::u16string out;
  for (size_t i = 0; i < count; ++i) out += unit;
  return out;
}

// text is made full against current. Where ok is false, expected is empty, because a refused path
// must leave no result. name becomes part of the test's name, so it has to be unique in the table
// and made of letters and digits.
struct FullPathCase {
  const char* name;
  std::u16string text;
  std::u16string current;
  bool ok;
  std::u16string expected;
};

// "C:b" continues in the current folder because that is on C:, while "E:b" starts at the root of
// E:, for which no current folder is given. In "..\..\..\b" against C:\a the first ".." reaches
// the root and the other two change nothing. On a network share the root is \\server\share, so
// "\b" stays inside the share.
const FullPathCase kFullPathCases[] = {
    {"DriveAbsolute", u"D:\\a\\b", u"C:\\x", true, u"D:\\a\\b"},
    {"ForwardSlashesBecomeBackslashes", u"D:/a/b", u"C:\\x", true, u"D:\\a\\b"},
    {"Relative", u"b\\c", u"C:\\a", true, u"C:\\a\\b\\c"},
    {"RelativeWithSlash", u"b/c", u"C:\\a", true, u"C:\\a\\b\\c"},
    {"DotDot", u"..\\b", u"C:\\a\\c", true, u"C:\\a\\b"},
    {"NeverAboveTheRoot", u"..\\..\\..\\b", u"C:\\a", true, u"C:\\b"},
    {"RootOfTheCurrentDrive", u"\\b", u"D:\\a", true, u"D:\\b"},
    {"SameDriveRelative", u"C:b", u"C:\\a", true, u"C:\\a\\b"},
    {"OtherDriveRelative", u"E:b", u"C:\\a", true, u"E:\\b"},
    {"TrailingSeparatorKept", u"a\\", u"C:\\x", true, u"C:\\x\\a\\"},
    {"DriveRoot", u"C:\\", u"D:\\x", true, u"C:\\"},
    {"UpToTheRoot", u"C:\\a\\..", u"D:\\x", true, u"C:\\"},
    {"CurrentFolderAtARoot", u"a", u"C:\\", true, u"C:\\a"},
    {"NetworkShare", u"\\\\server\\share\\a\\..\\b", u"C:\\x", true, u"\\\\server\\share\\b"},
    {"RootOfTheCurrentShare", u"\\b", u"\\\\server\\share\\x", true, u"\\\\server\\share\\b"},
    {"NonAscii", u"\u30C7\u30FC\u30BF\\TIME0001.TXT", u"C:\\x", true,
     u"C:\\x\\\u30C7\u30FC\u30BF\\TIME0001.TXT"},
    {"EmptyRefused", u"", u"C:\\x", false, u""},
};

class WindowsFullPath : public ::testing::TestWithParam<FullPathCase> {};

TEST_P(WindowsFullPath, MadeFullAgainstTheCurrentFolder) {
  const FullPathCase& c = GetParam();
  std::u16string out;
  // The result is checked for refused cases as well, not only the return value.
  EXPECT_EQ(FullPath(c.text, c.current, out), c.ok);
  EXPECT_EQ(platform::ToUtf8(out), platform::ToUtf8(c.expected));
}

// The case's name ends the test's name, as in
// Cases/WindowsFullPath.MadeFullAgainstTheCurrentFolder/DotDot, so a failure names its row and one
// row can be run alone.
INSTANTIATE_TEST_SUITE_P(Cases, WindowsFullPath, ::testing::ValuesIn(kFullPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowsFullPath, LimitIs259UnitsWithTheDrive) {
  std::u16string out;
  // "C:\" and 256 units: 259 in all.
  const std::u16string fits = u"C:\\" + Repeat(u"a", 256);
  EXPECT_TRUE(FullPath(fits, u"D:\\x", out));
  EXPECT_EQ(out.size(), 259u);
  EXPECT_FALSE(FullPath(fits + u"b", u"D:\\x", out));
  // out still held the 259 units of the call before, so this shows that a refusal clears it.
  EXPECT_TRUE(out.empty());
  // Relative text: what counts is the full path it gives.
  EXPECT_TRUE(FullPath(Repeat(u"a", 256), u"C:\\", out));
  EXPECT_FALSE(FullPath(Repeat(u"a", 255), u"C:\\x", out)) << "C:\\x\\ and 255 units are 261";
  // 3 units for the root, 256 letters and the separator make 260, one too many; the same text
  // without the separator passed above.
  EXPECT_FALSE(FullPath(Repeat(u"a", 256) + u"\\", u"C:\\", out)) << "the kept separator counts";
  // The text given has 308 units, but the long folder cancels against "..", which leaves the 4
  // units of C:\b.
  EXPECT_TRUE(FullPath(u"C:\\" + Repeat(u"a", 300) + u"\\..\\b", u"D:\\", out))
      << "the limit applies to the result";
  EXPECT_EQ(platform::ToUtf8(out), "C:\\b");
}

// The four parts put end to end give the path again in every row, so a split neither drops nor
// changes a separator.
struct SplitCase {
  const char* name;
  std::u16string path;
  std::u16string drive;
  std::u16string dir;
  std::u16string fname;
  std::u16string ext;
};

const SplitCase kSplitCases[] = {
    {"RecordFile", u"C:\\a\\TIME0001.TXT", u"C:", u"\\a\\", u"TIME0001", u".TXT"},
    {"ForwardSlashes", u"C:/a/b/TIME0001.TXT", u"C:", u"/a/b/", u"TIME0001", u".TXT"},
    {"DriveRoot", u"C:\\", u"C:", u"\\", u"", u""},
    {"NetworkShare", u"\\\\server\\share\\USER0001.TXT", u"", u"\\\\server\\share\\", u"USER0001",
     u".TXT"},
    {"DotInFolderOnly", u"C:\\a.b\\c", u"C:", u"\\a.b\\", u"c", u""},
};

class WindowsSplitPath : public ::testing::TestWithParam<SplitCase> {};

TEST_P(WindowsSplitPath, PartsWithTheDrive) {
  const SplitCase& c = GetParam();
  PathParts parts;
  ASSERT_TRUE(SplitPath(c.path, parts));
  EXPECT_EQ(platform::ToUtf8(parts.drive), platform::ToUtf8(c.drive));
  EXPECT_EQ(platform::ToUtf8(parts.dir), platform::ToUtf8(c.dir));
  EXPECT_EQ(platform::ToUtf8(parts.fname), platform::ToUtf8(c.fname));
  EXPECT_EQ(platform::ToUtf8(parts.ext), platform::ToUtf8(c.ext));
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsSplitPath, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A separator is added only when the folder does not end in one already, and a '/' counts as one:
// C:\a/ and b give C:\a/b.
TEST(WindowsPaths, JoinAndSeparator) {
  EXPECT_EQ(platform::PathSeparator(), u'\\');
  EXPECT_EQ(platform::ToUtf8(platform::JoinPath(u"C:\\a", u"b")), "C:\\a\\b");
  EXPECT_EQ(platform::ToUtf8(platform::JoinPath(u"C:\\", u"tmp.txt")), "C:\\tmp.txt");
  EXPECT_EQ(platform::ToUtf8(platform::JoinPath(u"C:\\a/", u"b")), "C:\\a/b");
}

// The root ends in a separator even if the text given has none after the share, and the drive
// letter keeps its case. An extended path keeps its prefix in the root.
TEST(WindowsPaths, FreeSpaceRootIsTheDriveRoot) {
  EXPECT_EQ(platform::ToUtf8(platform::FreeSpaceRoot(u"C:\\save\\folder")), "C:\\");
  EXPECT_EQ(platform::ToUtf8(platform::FreeSpaceRoot(u"d:\\")), "d:\\");
  EXPECT_EQ(platform::ToUtf8(platform::FreeSpaceRoot(u"\\\\server\\share\\save")),
            "\\\\server\\share\\");
  EXPECT_EQ(platform::ToUtf8(platform::FreeSpaceRoot(u"\\\\server\\share")), "\\\\server\\share\\");
  // The extended forms of both.
  EXPECT_EQ(platform::ToUtf8(platform::FreeSpaceRoot(u"\\\\?\\C:\\save\\folder")), "\\\\?\\C:\\");
  EXPECT_EQ(platform::ToUtf8(platform::FreeSpaceRoot(u"\\\\?\\UNC\\server\\share\\save")),
            "\\\\?\\UNC\\server\\share\\");
}

// The folder starts as a copy of the process's working directory and from then on is text of its
// own. Nothing here makes C:\save or D:\other, so Set() and Enter() must work without the folders
// existing.
TEST(WindowsCurrentFolder, StartsAtTheWorkingDirectoryAndNeverChangesIt) {
  wchar_t before[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, before), 0u);
  platform::CurrentFolder folder;
  std::u16string expected = platform::FromWide(before, wcslen(before));
  if (expected.size() > 3 && expected.back() == u'\\') expected.pop_back();
  EXPECT_EQ(platform::ToUtf8(folder.Get()), platform::ToUtf8(expected));

  folder.Set(u"C:\\save\\TIME0001");
  folder.Enter(u"201305");
  EXPECT_EQ(platform::ToUtf8(folder.Get()), "C:\\save\\TIME0001\\201305");
  folder.Enter(u"..");
  EXPECT_EQ(platform::ToUtf8(folder.Get()), "C:\\save\\TIME0001");
  // Set() turns the slashes and drops the last one, unlike FullPath(), which keeps a trailing
  // separator.
  folder.Set(u"D:/other/place/");
  EXPECT_EQ(platform::ToUtf8(folder.Get()), "D:\\other\\place");
  folder.Set(u"C:\\");
  folder.Enter(u"..");
  EXPECT_EQ(platform::ToUtf8(folder.Get()), "C:\\") << "a drive's root keeps its separator";

  wchar_t after[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, after), 0u);
  // Compared as strings, since two arrays would be compared by their addresses.
  EXPECT_EQ(std::wstring(before), std::wstring(after));
}

}  // namespace
