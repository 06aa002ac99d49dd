/*
 * Checks BinaryWriter and TextWriter by writing into a temporary folder and reading the stored
 * bytes back. A file begun with Create is written under its own name and keeps its data even
 * without Commit, while one begun with CreateWhole takes its name at Commit and otherwise leaves
 * nothing behind. Writes to /dev/full show when a failure surfaces, which depends on whether the
 * data still sits in the buffer, and that it then sticks until the next Create.
 */
#include "platform/FileWriter.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

using platform::BinaryWriter;
using platform::TextWriter;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::U16;
using testing_support::WriteFile;

using namespace std::string_literals;

// Larger than any write buffer, so writes of it go out at once.
const size_t kLarge = size_t{300} << 10;

// Each byte is i * 7 + i / 251 cut to eight bits: index 1 gives 7, and index 251 gives 1757 + 1 =
// 1758, stored as 222. The second term keeps bytes 256 apart from being equal, so a lost, repeated
// or swapped block shows up in a comparison.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  return bytes;
}

TEST(BinaryWriter, WritesBytesUnchanged) {
  TempDir dir;
  const std::string large = Pattern(kLarge);
  BinaryWriter writer;
  ASSERT_TRUE(writer.Create(U16((dir / "photo.jpg").string())));
  EXPECT_TRUE(writer.IsOpen());
  EXPECT_EQ(writer.CurrentMode(), BinaryWriter::Mode::Direct);
  std::string expected;
  // Small pieces that fill the buffer many times, then one large block.
  for (size_t i = 0; i < 5000; ++i) {
    // The s suffix keeps the NUL inside the piece; a plain literal would end there. CR LF and 0xFF
    // are in it because the direct mode must not translate anything.
    const std::string piece = "\r\n\0\xFF"s + std::to_string(i) + "\n";
    ASSERT_TRUE(writer.Write(piece.data(), piece.size()));
    expected += piece;
  }
  // Bytes of the small pieces may still be buffered here and have to reach the file ahead of this
  // block.
  ASSERT_TRUE(writer.Write(large.data(), large.size()));
  expected += large;
  // An empty write succeeds even with a null pointer and adds nothing to the file.
  ASSERT_TRUE(writer.Write(nullptr, 0));
  EXPECT_TRUE(writer.Commit());
  EXPECT_FALSE(writer.IsOpen());
  EXPECT_EQ(writer.CurrentMode(), BinaryWriter::Mode::Closed);
  EXPECT_FALSE(writer.Failed());
  // Compared inside EXPECT_TRUE so that a mismatch does not print hundreds of kilobytes.
  EXPECT_TRUE(ReadFile(dir / "photo.jpg") == expected);
}

TEST(BinaryWriter, CreateEmptiesAnExistingFile) {
  TempDir dir;
  WriteFile(dir / "tmp.txt", "old contents that are longer");
  BinaryWriter writer;
  ASSERT_TRUE(writer.Create(U16((dir / "tmp.txt").string())));
  ASSERT_TRUE(writer.Write("new", 3));
  ASSERT_TRUE(writer.Commit());
  // The old contents were longer than three bytes, so a file that was overwritten but not emptied
  // would still show their tail.
  EXPECT_EQ(ReadFile(dir / "tmp.txt"), "new");
}

TEST(BinaryWriter, DestructorClosesAndKeepsData) {
  TempDir dir;
  {
    // The inner scope destroys the writer before the file is read, with no Commit; contrast the
    // whole-file writers below, whose destructor discards the data.
    BinaryWriter writer;
    ASSERT_TRUE(writer.Create(U16((dir / "a").string())));
    ASSERT_TRUE(writer.Write("kept", 4));
  }
  EXPECT_EQ(ReadFile(dir / "a"), "kept");
}

TEST(BinaryWriter, CreateFailuresAreReported) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  WriteFile(dir / "file", "");
  const std::u16string paths[] = {
      U16((dir / "missing" / "a.txt").string()),  // no such folder
      U16((dir / "folder").string()),             // a folder, not a file
      U16((dir / "file" / "a.txt").string()),     // a file where a folder should be
      u"",
      U16((dir / "a").string()) + u'\0' + u"b",  // would be cut short to another name
  };
  for (const auto& path : paths) {
    // A new writer for each path, so that a failure seen here cannot come from the path before it.
    BinaryWriter writer;
    EXPECT_FALSE(writer.Create(path));
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_TRUE(writer.Failed());
    EXPECT_FALSE(writer.Write("x", 1));
    EXPECT_FALSE(writer.Commit());
  }
  // The last path has a NUL after "a"; passed on as a C string it would have created this file.
  EXPECT_FALSE(std::filesystem::exists(dir / "a"));
}

TEST(BinaryWriter, WritingUnopenedOrClosedWriterFails) {
  BinaryWriter never;
  EXPECT_FALSE(never.Write("x", 1));
  EXPECT_FALSE(never.Commit());

  TempDir dir;
  BinaryWriter closed;
  ASSERT_TRUE(closed.Create(U16((dir / "a").string())));
  ASSERT_TRUE(closed.Commit());
  EXPECT_FALSE(closed.Write("x", 1));
  EXPECT_FALSE(closed.Commit());
}

// /dev/full takes the open but fails every write with ENOSPC, as a full disk.
struct FullDiskCase {
  const char* name;
  size_t pieceSize;
  size_t pieces;
  // False means that the data fits in the buffer and the error first shows when the file is
  // closed.
  bool failsAtWrite;  // enough data that a write must go out before Close
};

// The middle case hands over 200 pieces of 1000 bytes, 200,000 in all, so the buffer must be
// flushed along the way; the large case is a single write that is bigger than the buffer.
const FullDiskCase kFullDiskCases[] = {
    {"SmallWriteFailsAtClose", 10, 1, false},
    {"BufferFlushFailsAtWrite", 1000, 200, true},
    {"LargeWriteFailsAtOnce", kLarge, 1, true},
};

class BinaryWriterFullDisk : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(BinaryWriterFullDisk, FailureIsReportedAndSticks) {
  BinaryWriter writer;
  if (!writer.Create(u"/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const std::string piece = Pattern(GetParam().pieceSize);
  bool allWritten = true;
  // Stops at the first refused write, since the exact piece at which the buffer fills is not part
  // of what is tested.
  for (size_t i = 0; i < GetParam().pieces && allWritten; ++i) {
    allWritten = writer.Write(piece.data(), piece.size());
  }
  EXPECT_EQ(allWritten, !GetParam().failsAtWrite);
  if (!allWritten) {
    EXPECT_TRUE(writer.Failed());
    EXPECT_FALSE(writer.Write("x", 1)) << "once failed, stays failed";
  }
  // For the ten-byte case this is the first moment the device is written to, so Commit has to pass
  // on the error of that last flush.
  EXPECT_FALSE(writer.Commit());
  EXPECT_TRUE(writer.Failed());
}

INSTANTIATE_TEST_SUITE_P(Cases, BinaryWriterFullDisk, ::testing::ValuesIn(kFullDiskCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BinaryWriter, CreateAfterFailureStartsAfresh) {
  TempDir dir;
  BinaryWriter writer;
  // Where /dev/full does not exist, the refused Create is itself the failure that the next Create
  // must clear.
  if (writer.Create(u"/dev/full")) {
    const std::string large = Pattern(kLarge);
    EXPECT_FALSE(writer.Write(large.data(), large.size()));
  }
  ASSERT_TRUE(writer.Create(U16((dir / "a").string())));
  EXPECT_FALSE(writer.Failed());
  ASSERT_TRUE(writer.Write("ok", 2));
  EXPECT_TRUE(writer.Commit());
  EXPECT_EQ(ReadFile(dir / "a"), "ok");
}

struct TextCase {
  const char* name;
  // Each string is one WriteText call, which lets a case split a line end from its text.
  std::vector<std::string> writes;
  std::string bytes;
};

// Each LF gains a CR whatever stands before it, so "a\r\n" is stored as a, CR, CR, LF. A CR
// without an LF stays as it is.
const TextCase kTextCases[] = {
    {"LfBecomesCrLf", {"a\nb\n"}, "a\r\nb\r\n"},
    {"NoLineEnd", {"abc"}, "abc"},
    {"OnlyLineEnds", {"\n\n"}, "\r\n\r\n"},
    {"CrLfGetsAnotherCr", {"a\r\n"}, "a\r\r\n"},
    {"LoneCrUnchanged", {"a\rb"}, "a\rb"},
    {"EmptyWrite", {"", "x", ""}, "x"},
    {"LineEndAcrossWrites", {"head", "\n", "tail\n"}, "head\r\ntail\r\n"},
    {"AnsiBytesUnchanged", {"\x82\xA0\xFF\n"}, "\x82\xA0\xFF\r\n"},
};

class TextWriterCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextWriterCases, StoresEachLfAsCrLf) {
  TempDir dir;
  TextWriter writer;
  ASSERT_TRUE(writer.Create(U16((dir / "201305.txt").string())));
  for (const auto& text : GetParam().writes) ASSERT_TRUE(writer.WriteText(text));
  ASSERT_TRUE(writer.Commit());
  EXPECT_EQ(ReadFile(dir / "201305.txt"), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextWriterCases, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The text is 428,890 bytes and becomes 468,890 with one CR for each of its 40,000 lines, so the
// added bytes have to be carried across many buffer loads of a single call.
TEST(TextWriter, LargeTextWithManyLines) {
  TempDir dir;
  std::string text;
  std::string expected;
  for (int i = 0; i < 40000; ++i) {
    const std::string line = "line " + std::to_string(i);
    text += line + "\n";
    expected += line + "\r\n";
  }
  TextWriter writer;
  ASSERT_TRUE(writer.Create(U16((dir / "UserList.txt").string())));
  ASSERT_TRUE(writer.WriteText(text.data(), text.size()));
  ASSERT_TRUE(writer.Commit());
  EXPECT_TRUE(ReadFile(dir / "UserList.txt") == expected);
}

TEST(TextWriter, FullDiskFailsAtCloseAtTheLatest) {
  TextWriter writer;
  if (!writer.Create(u"/dev/full")) GTEST_SKIP() << "no /dev/full here";
  EXPECT_TRUE(writer.WriteText("header\n"));  // still in the buffer
  EXPECT_FALSE(writer.Commit());
  EXPECT_FALSE(writer.WriteText("more\n"));
}

// Names in a folder, sorted.
std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator gives no fixed order, and the callers compare the result with literal
  // lists.
  std::sort(names.begin(), names.end());
  return names;
}

// The leading dot and the .partial ending keep the final name itself from matching: for a.txt,
// ".a.txt.7.partial" passes and "a.txt" does not.
bool IsTemporaryNameOf(const std::string& name, const std::string& final) {
  return name.starts_with("." + final + ".") && name.ends_with(".partial");
}

// Until Commit() the name keeps what it had (here an older file); the bytes
// go to a file without a name, or to a temporary name beside it that says
// what it is.
TEST(WholeFile, AppearsUnderItsNameOnlyWhenCommitted) {
  TempDir dir;
  WriteFile(dir / "201305.txt", "an older report, longer than the new one");
  TextWriter writer;
  ASSERT_TRUE(writer.CreateWhole(U16((dir / "201305.txt").string())));
  ASSERT_TRUE(writer.WriteText("header\n"));
  const std::string large(kLarge, 'x');  // goes out before Commit()
  ASSERT_TRUE(writer.WriteText(large));
  // With a file that has no name yet, the older report is the sole entry and the loop checks
  // nothing; otherwise the one extra entry must be the path that TemporaryPath() reports.
  for (const std::string& name : Names(dir.path())) {
    if (name == "201305.txt") continue;
    EXPECT_TRUE(IsTemporaryNameOf(name, "201305.txt")) << name;
    EXPECT_EQ(U16((dir / name).string()), writer.TemporaryPath());
  }
  EXPECT_EQ(ReadFile(dir / "201305.txt"), "an older report, longer than the new one");

  EXPECT_TRUE(writer.Commit());
  EXPECT_FALSE(writer.IsOpen());
  EXPECT_TRUE(writer.TemporaryPath().empty());
  // The temporary name has to be gone as well, not merely the new file present.
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"201305.txt"});
  EXPECT_TRUE(ReadFile(dir / "201305.txt") == "header\r\n" + large);
}

TEST(WholeFile, NotCommittedLeavesNothing) {
  TempDir dir;
  {
    BinaryWriter destroyed;
    ASSERT_TRUE(destroyed.CreateWhole(U16((dir / "photo.jpg").string())));
    ASSERT_TRUE(destroyed.Write("jpeg", 4));
  }
  BinaryWriter abandoned;
  ASSERT_TRUE(abandoned.CreateWhole(U16((dir / "UserList.txt").string())));
  ASSERT_TRUE(abandoned.Write("list", 4));
  // Abandon closes the writer and marks it failed, so the Commit after it returns false instead of
  // publishing an empty or partial file.
  abandoned.Abandon();
  EXPECT_FALSE(abandoned.IsOpen());
  EXPECT_TRUE(abandoned.Failed()) << "an abandoned file is not written";
  EXPECT_FALSE(abandoned.Commit());
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{});
}

TEST(WholeFile, FailuresLeaveNothing) {
  TempDir dir;
  WriteFile(dir / "file", "");
  std::filesystem::create_directory(dir / "folder.jpg");
  // These fail in CreateWhole already, because there is no folder to hold the temporary file or no
  // name to give it later.
  const std::u16string cannotStart[] = {
      U16((dir / "missing" / "a.jpg").string()),  // no such folder
      U16((dir / "file" / "a.jpg").string()),     // a file where a folder should be
      U16((dir / "").string()),                   // no name
      u"",
  };
  for (const auto& path : cannotStart) {
    BinaryWriter writer;
    EXPECT_FALSE(writer.CreateWhole(path));
    EXPECT_TRUE(writer.Failed());
    EXPECT_FALSE(writer.Write("x", 1));
    EXPECT_FALSE(writer.Commit());
  }
  // A folder of the name: the file is written, but cannot take its name.
  BinaryWriter writer;
  // A folder in the way goes unnoticed at the start, so the failure comes from Commit, which must
  // clean up what was written, keep the error code and leave the folder alone.
  ASSERT_TRUE(writer.CreateWhole(U16((dir / "folder.jpg").string())));
  ASSERT_TRUE(writer.Write("jpeg", 4));
  EXPECT_FALSE(writer.Commit());
  EXPECT_TRUE(writer.Failed());
  EXPECT_NE(writer.Error(), 0);
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"file", "folder.jpg"}));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "folder.jpg"));
}

TEST(WholeFile, TwoWritersOfOneNameGetTheirOwnTemporaryFiles) {
  TempDir dir;
  BinaryWriter first;
  BinaryWriter second;
  ASSERT_TRUE(first.CreateWhole(U16((dir / "photo.jpg").string())));
  ASSERT_TRUE(second.CreateWhole(U16((dir / "photo.jpg").string())));
  // An empty path means that the writer uses a file without a name, and then there are no two
  // names to compare.
  if (!first.TemporaryPath().empty()) {
    EXPECT_NE(first.TemporaryPath(), second.TemporaryPath());
  }
  ASSERT_TRUE(first.Write("first", 5));
  ASSERT_TRUE(second.Write("second", 6));
  // The order of the commits decides which contents remain, not the order in which the writers
  // were created.
  EXPECT_TRUE(first.Commit());
  EXPECT_TRUE(second.Commit());
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"photo.jpg"});
  EXPECT_EQ(ReadFile(dir / "photo.jpg"), "second");  // the later one, as two records of one second
}

}  // namespace
