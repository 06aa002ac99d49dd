/*
 * Checks the path functions, which work on text alone, and the current folder that a job keeps for
 * itself. Tables drive the cases for making a path full and for splitting it, with separate tables
 * for the length limits, since these count UTF-16 units and not bytes. CurrentFolder is taken
 * through a sequence of moves in which each expected value builds on the one before, and is then
 * read in one thread while another moves it. The working directory of the process must stay the
 * same through those moves.
 */
#include "platform/Paths.h"

#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/Utf.h"

namespace {

using platform::CurrentFolder;
using platform::FullPath;
using platform::JoinPath;
using platform::PathParts;
using platform::SplitPath;

std::u16string Repeat(const std::u16string& unit, size_t times) {
  std::u16string text;
  for (size_t i = 0; i < times; ++i) text += unit;
  return text;
}

// The name becomes part of the test's name, so it must be unique in its table and use only
// letters, digits and underscores.
struct FullPathCase {
  const char* name;
  std::u16string text;
  std::u16string current;
  bool ok;
  std::u16string full;
};

// Relative text is put behind the current folder, then \".\" and \"..\" are worked out on the
// text, without asking the file system: /proc/self/../1 becomes /proc/1 although self is a link. A
// slash at the end of the text is kept, but one at the end of the current folder is not added to
// the result, so \"a\" in /x/ gives /x/a.
const FullPathCase kFullPathCases[] = {
    {"Absolute", u"/a/b", u"/x", true, u"/a/b"},
    {"Relative", u"b/c", u"/a", true, u"/a/b/c"},
    {"Dot", u"./b/.", u"/a", true, u"/a/b"},
    {"DotDot", u"../b", u"/a/c", true, u"/a/b"},
    {"DotDotInside", u"/a/b/../c/./d", u"/x", true, u"/a/c/d"},
    {"DotDotAtEnd", u"/a/b/..", u"/x", true, u"/a"},
    {"NeverAboveRoot", u"../../../..", u"/a", true, u"/"},
    {"RootDotDot", u"/..", u"/x", true, u"/"},
    {"RepeatedSlashesFolded", u"//a///b", u"/x", true, u"/a/b"},
    {"TrailingSlashKept", u"a/", u"/x", true, u"/x/a/"},
    {"AbsoluteTrailingSlashKept", u"/a/b//", u"/x", true, u"/a/b/"},
    {"Root", u"/", u"/x", true, u"/"},
    {"JustDot", u".", u"/x/y", true, u"/x/y"},
    {"CurrentWithTrailingSlash", u"a", u"/x/", true, u"/x/a"},
    {"ThreeDotsIsAName", u"...", u"/x", true, u"/x/..."},
    {"LinksNotResolved", u"/proc/self/../1", u"/x", true, u"/proc/1"},
    {"BackslashIsAName", u"a\\b", u"/x", true, u"/x/a\\b"},
    {"EmptyRefused", u"", u"/x", false, u""},
};

class FullPathCases : public ::testing::TestWithParam<FullPathCase> {};

TEST_P(FullPathCases, MakesAbsoluteAndNormalises) {
  // The old content must be gone even when the path is refused; the empty text expects an empty
  // result.
  std::u16string out = u"stale";
  EXPECT_EQ(FullPath(GetParam().text, GetParam().current, out), GetParam().ok);
  EXPECT_EQ(out, GetParam().full);
}

INSTANTIATE_TEST_SUITE_P(Cases, FullPathCases, ::testing::ValuesIn(kFullPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Lengths count UTF-16 units, not UTF-8 bytes: é takes two bytes, 日 three,
// and 😀 four bytes but two units.
struct LengthCase {
  const char* name;
  std::u16string unit;  // repeated to make up the length
  size_t unitSize;      // UTF-16 units per repetition
};

const LengthCase kLengthCases[] = {
    {"Ascii", u"a", 1},
    {"TwoByteUtf8", u"é", 1},
    {"ThreeByteUtf8", u"日", 1},
    {"SurrogatePair", u"😀", 2},
};

class FullPathLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(FullPathLength, LimitIs259Units) {
  const LengthCase& c = GetParam();
  // "/x/" plus repetitions, padded with 'a' to the exact length.
  auto pathOf = [&](size_t length) {
    // For the pair, 259 gives (259 - 3) / 2 = 128 repetitions and needs no padding. At 260 the
    // division still gives 128, which makes 259 units, and one 'a' fills the gap.
    std::u16string path = u"/x/" + Repeat(c.unit, (length - 3) / c.unitSize);
    path += Repeat(u"a", length - path.size());
    return path;
  };
  std::u16string out;
  const std::u16string fits = pathOf(259);
  ASSERT_EQ(fits.size(), 259u);
  EXPECT_TRUE(FullPath(fits, u"/", out));
  EXPECT_EQ(out, fits);
  // Without \"/x/\" 256 units are left, and the current folder brings them back to 259. The text
  // alone is well within the limit, so the check must be made on the full path.
  EXPECT_TRUE(FullPath(fits.substr(3), u"/x", out)) << "relative, made full to 259";

  const std::u16string tooLong = pathOf(260);
  EXPECT_FALSE(FullPath(tooLong, u"/", out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(FullPath(tooLong.substr(3), u"/x", out)) << "relative, made full to 260";
  EXPECT_FALSE(FullPath(fits.substr(3) + u"/", u"/x", out)) << "the kept slash counts";
}

INSTANTIATE_TEST_SUITE_P(Cases, FullPathLength, ::testing::ValuesIn(kLengthCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FullPath, LimitAppliesToTheResultNotTheText) {
  std::u16string out;
  // The text has 306 units, but the long name is cancelled by \"..\" and only two units remain.
  const std::u16string text = u"/" + Repeat(u"a", 300) + u"/../b";
  EXPECT_TRUE(FullPath(text, u"/", out));
  EXPECT_EQ(out, u"/b");
}

// The folder part runs up to and including the last slash, and the extension starts at the last
// dot after it. The dot in /a.b/c therefore belongs to the folder, and the name has no extension.
struct SplitCase {
  const char* name;
  std::u16string path;
  std::u16string dir, fname, ext;
};

const SplitCase kSplitCases[] = {
    {"RecordFile", u"/a/TIME0001.TXT", u"/a/", u"TIME0001", u".TXT"},
    {"LastDotStartsExtension", u"/a/TIME0001.TXT.bak", u"/a/", u"TIME0001.TXT", u".bak"},
    {"LeadingDotIsExtension", u"/a/.profile", u"/a/", u"", u".profile"},
    {"DotInFolderOnly", u"/a.b/c", u"/a.b/", u"c", u""},
    {"TrailingDot", u"/a/b.", u"/a/", u"b", u"."},
    {"Root", u"/", u"/", u"", u""},
    {"TrailingSlash", u"/a/b/", u"/a/b/", u"", u""},
    {"NoFolder", u"name.txt", u"", u"name", u".txt"},
    {"Empty", u"", u"", u"", u""},
    {"NonAscii", u"/データ/TIME0001.TXT", u"/データ/", u"TIME0001", u".TXT"},
};

class SplitPathCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathCases, SplitsLikeTheWindowsRunTime) {
  PathParts parts;
  ASSERT_TRUE(SplitPath(GetParam().path, parts));
  EXPECT_EQ(parts.drive, u"");
  EXPECT_EQ(parts.dir, GetParam().dir);
  EXPECT_EQ(parts.fname, GetParam().fname);
  EXPECT_EQ(parts.ext, GetParam().ext);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitPathCases, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Separators count towards their part. Dir255 is a slash, 253 characters and the closing slash;
// Ext255 is the dot and 254 letters. The 128 emoji are 256 units and so one too many, although
// they are only 128 characters.
struct SplitLimitCase {
  const char* name;
  std::u16string path;
  bool ok;
};

// Each part has room for 255 units and its terminator.
const SplitLimitCase kSplitLimitCases[] = {
    {"Dir255", u"/" + Repeat(u"日", 253) + u"/TIME0001.TXT", true},
    {"Dir256", u"/" + Repeat(u"日", 254) + u"/TIME0001.TXT", false},
    {"Fname255", u"/a/" + Repeat(u"é", 255) + u".TXT", true},
    {"Fname256", u"/a/" + Repeat(u"é", 256) + u".TXT", false},
    {"Ext255", u"/a/TIME0001." + Repeat(u"x", 254), true},
    {"Ext256", u"/a/TIME0001." + Repeat(u"x", 255), false},
    {"SurrogatesCountTwice", u"/a/" + Repeat(u"😀", 128) + u".TXT", false},
};

class SplitPathLimits : public ::testing::TestWithParam<SplitLimitCase> {};

TEST_P(SplitPathLimits, PartTooLongLeavesAllPartsEmpty) {
  // The parts start filled, so a split that fails halfway and leaves some of them untouched is
  // noticed.
  PathParts parts{u"d", u"dir", u"fname", u"ext"};
  EXPECT_EQ(SplitPath(GetParam().path, parts), GetParam().ok);
  if (!GetParam().ok) {
    EXPECT_EQ(parts.drive, u"");
    EXPECT_EQ(parts.dir, u"");
    EXPECT_EQ(parts.fname, u"");
    EXPECT_EQ(parts.ext, u"");
  } else {
    // Nothing is lost or added: the three parts joined give the path back.
    EXPECT_EQ(parts.dir + parts.fname + parts.ext, GetParam().path);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitPathLimits, ::testing::ValuesIn(kSplitLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty folder gives the bare name. A slash put before it would turn a relative name into one
// at the root.
TEST(JoinPath, NeverDoublesTheSlash) {
  const struct {
    std::u16string folder, name, joined;
  } cases[] = {
      {u"/a", u"b", u"/a/b"},
      {u"/a/", u"b", u"/a/b"},
      {u"/", u"tmp.txt", u"/tmp.txt"},
      {u"", u"b", u"b"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name), c.joined);
}

// With a null buffer and size 0, getcwd allocates the text with malloc on the systems that support
// this, so the caller must release it with free.
std::u16string ProcessWorkingDirectory() {
  char* cwd = ::getcwd(nullptr, 0);
  std::u16string folder = platform::FromUtf8(cwd);
  std::free(cwd);
  return folder;
}

TEST(CurrentFolder, StartsAtWorkingDirectoryAndNeverChangesIt) {
  const std::u16string start = ProcessWorkingDirectory();
  CurrentFolder folder;
  EXPECT_EQ(folder.Get(), start);

  // The folders named here are not created by the test; Set and Enter work without them. Enter
  // resolves a name against the folder held, and an absolute path replaces it. Unlike FullPath,
  // the folder held drops a slash at the end, except for the root itself.
  folder.Set(u"/save/TIME0001");
  folder.Enter(u"201305");
  EXPECT_EQ(folder.Get(), u"/save/TIME0001/201305");
  folder.Enter(u"..");
  EXPECT_EQ(folder.Get(), u"/save/TIME0001");
  folder.Enter(u"");
  EXPECT_EQ(folder.Get(), u"/save/TIME0001") << "an empty name goes nowhere";
  folder.Enter(u"/other/place/");
  EXPECT_EQ(folder.Get(), u"/other/place");
  folder.Enter(u"../../../..");
  EXPECT_EQ(folder.Get(), u"/");
  folder.Set(u"/a//b/");
  EXPECT_EQ(folder.Get(), u"/a/b");

  EXPECT_EQ(ProcessWorkingDirectory(), start);
}

TEST(CurrentFolder, SafeAcrossThreads) {
  CurrentFolder folder;
  folder.Set(u"/job");
  std::thread mover([&] {
    // Each round goes down and back up, so /job is the value after any whole number of rounds. A
    // reader may see only the folder before or after a move, not a mixture of the two.
    for (int i = 0; i < 2000; ++i) {
      folder.Enter(u"201305");
      folder.Enter(u"..");
    }
  });
  for (int i = 0; i < 2000; ++i) {
    const std::u16string seen = folder.Get();
    ASSERT_TRUE(seen == u"/job" || seen == u"/job/201305") << platform::ToUtf8(seen);
  }
  // The final value is certain only after the last move is done.
  mover.join();
  EXPECT_EQ(folder.Get(), u"/job");
}

}  // namespace
