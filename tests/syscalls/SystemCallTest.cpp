// The platform layer under interrupted, short and failing system calls,
// injected in-process through tests/syscalls/SystemCallMock.h.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "platform/FileWriter.h"
#include "platform/JobRoom.h"
#include "platform/NamedWholeFile.h"
#include "platform/TextReader.h"
#include "platform/Utf.h"
#include "syscalls/SystemCallMock.h"

namespace {

using platform::SeekFrom;
using platform::TextReader;
using syscall_mock::Faults;
using syscall_mock::ScopedFaults;

// Kept apart from the test support library, which links the ordinary
// platform layer.
class Folder {
 public:
  Folder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "korvel-syscall-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Every name in the folder.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::u16string File(const std::string& name) const {
    return platform::FromUtf8((path_ / name).string());
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path path_;
};

// Lines of every kind the reader treats specially, long ones among them, so
// that lines, CR LF pairs and NULs fall across the reader's 1 MiB windows.
std::string RecordLikeFile() {
  std::string bytes = "Return(result=\"success\" total=\"9\"\r\n";
  for (int i = 0; bytes.size() < (size_t{5} << 19); ++i) {
    bytes +=
        "time=\"2013-05-0" + std::to_string(i % 9 + 1) + "\" id=\"" + std::to_string(i) + "\"\r\n";
    if (i % 7 == 0) bytes += "photo=\"" + std::string(70000 + i % 13, 'A' + i % 26) + "\"\r\n";
    if (i % 11 == 0) bytes += "lone\rcr\r\n";
    if (i % 13 == 0) bytes += std::string("nul\0skipped\n", 12);
    if (i % 17 == 0) bytes += "\n";
  }
  return bytes + ")";
}

struct Line {
  uint64_t start = 0;
  std::string text;
  bool operator==(const Line&) const = default;
};

std::vector<Line> ReadLines(const std::u16string& path) {
  TextReader reader;
  EXPECT_TRUE(reader.Open(path));
  std::vector<Line> lines;
  Line line;
  for (line.start = reader.GetPosition(); reader.ReadString(line.text);
       line.start = reader.GetPosition()) {
    lines.push_back(line);
  }
  EXPECT_FALSE(reader.ReadFailed());
  return lines;
}

// Every line again by seeking to it, last to first, as the month step does.
std::vector<Line> ReadBackwards(const std::u16string& path, const std::vector<Line>& lines) {
  TextReader reader;
  EXPECT_TRUE(reader.Open(path));
  std::vector<Line> found(lines.size());
  for (size_t i = lines.size(); i-- > 0;) {
    found[i].start = lines[i].start;
    EXPECT_TRUE(reader.Seek(static_cast<int64_t>(lines[i].start), SeekFrom::Begin));
    EXPECT_TRUE(reader.ReadString(found[i].text)) << "line at " << lines[i].start;
  }
  return found;
}

std::string ReadBlocks(const std::u16string& path, size_t blockSize) {
  TextReader reader;
  EXPECT_TRUE(reader.Open(path));
  std::string content;
  std::vector<char> block(blockSize);
  for (size_t got; (got = reader.Read(block.data(), block.size())) > 0;)
    content.append(block.data(), got);
  return content;
}

struct FaultCase {
  const char* name;
  Faults faults;
};

Faults Make(int interruptEvery, size_t chunk) {
  Faults faults;
  faults.interruptEvery = interruptEvery;
  faults.chunk = chunk;
  return faults;
}

const FaultCase kFaultCases[] = {
    {"EveryOtherCallInterrupted", Make(2, 0)},
    {"ShortTransfers", Make(0, 4093)},
    {"TinyTransfersAndInterruptions", Make(3, 61)},
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class Interrupted : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Interrupted, ReaderGivesTheSameLines) {
  Folder folder;
  folder.Write("TIME0001.TXT", RecordLikeFile());
  const std::u16string path = folder.File("TIME0001.TXT");
  const std::vector<Line> expected = ReadLines(path);
  const std::string expectedBlocks = ReadBlocks(path, 100000);
  ASSERT_GT(expected.size(), 100u);

  ScopedFaults faults(GetParam().faults);
  EXPECT_EQ(ReadLines(path), expected);
  EXPECT_EQ(ReadBackwards(path, expected), expected);
  EXPECT_EQ(ReadBlocks(path, 100000), expectedBlocks);
  EXPECT_GT(syscall_mock::Current().interrupted + syscall_mock::Current().shortened, 0)
      << "no fault was injected";
}

TEST_P(Interrupted, WritersWriteTheSameBytes) {
  // Small pieces gathered in the writer's buffer, and blocks larger than it.
  std::vector<std::string> pieces;
  pieces.reserve(3002);
  for (int i = 0; i < 3000; ++i) pieces.push_back("line " + std::to_string(i) + "\n");
  pieces.push_back(std::string(200000, 'x') + "\n\n");
  pieces.push_back("tail without line end");

  for (const bool inRoom : {false, true}) {
    for (const bool named : {false, true}) {
      SCOPED_TRACE(named ? "under temporary names" : "without names until complete");
      SCOPED_TRACE(inRoom ? "in a job room" : "by their paths");
      Folder folder;
      platform::JobRoom room;
      int error = 0;
      if (inRoom) {
        ASSERT_TRUE(room.Open(folder.File(""), error)) << error;
      }
      Faults fault = GetParam().faults;
      fault.noUnnamedFiles = named;
      ScopedFaults faults(fault);
      platform::BinaryWriter binary;
      platform::TextWriter text;
      platform::TextWriter report;
      ASSERT_TRUE(binary.CreateWhole(folder.File("photo.jpg")));
      ASSERT_TRUE(text.Create(folder.File("tmp.txt")));
      ASSERT_TRUE(report.CreateWhole(folder.File("201305.txt")));
      std::string expectedBinary;
      std::string expectedText;
      for (const std::string& piece : pieces) {
        ASSERT_TRUE(binary.Write(piece.data(), piece.size()));
        ASSERT_TRUE(text.WriteText(piece));
        ASSERT_TRUE(report.WriteText(piece));
        expectedBinary += piece;
        for (char c : piece) expectedText += c == '\n' ? std::string("\r\n") : std::string(1, c);
      }
      EXPECT_TRUE(binary.Commit());
      // The work file is read back through the handle that wrote it.
      TextReader workFile;
      EXPECT_TRUE(text.CommitForReading(workFile));
      EXPECT_TRUE(report.Commit());
      EXPECT_EQ(binary.Error(), 0);
      EXPECT_TRUE(folder.Read("photo.jpg") == expectedBinary);
      EXPECT_TRUE(folder.Read("tmp.txt") == expectedText);
      EXPECT_TRUE(folder.Read("201305.txt") == expectedText);
      std::string readBack;
      char buffer[4096];
      for (size_t got; (got = workFile.Read(buffer, sizeof buffer)) > 0;)
        readBack.append(buffer, got);
      EXPECT_FALSE(workFile.ReadFailed());
      std::string pieceText;
      for (const std::string& piece : pieces) pieceText += piece;
      EXPECT_TRUE(readBack == pieceText);
      EXPECT_EQ(folder.Names(), (std::vector<std::string>{"201305.txt", "photo.jpg", "tmp.txt"}));
      EXPECT_GT(syscall_mock::Current().interrupted + syscall_mock::Current().shortened, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SystemCalls, Interrupted, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SystemCalls, FreeSpaceIsFoundWhenInterrupted) {
  Folder folder;
  const std::u16string root = platform::FreeSpaceRoot(folder.File(""));
  platform::FreeSpace expected;
  ASSERT_TRUE(platform::GetFreeSpace(root, expected));
  ScopedFaults faults(Make(2, 0));
  platform::FreeSpace space;
  ASSERT_TRUE(platform::GetFreeSpace(root, space));
  EXPECT_EQ(space.clusterSize, expected.clusterSize);
  EXPECT_EQ(syscall_mock::Current().interrupted, 1);
}

// A real error is no end of the file and no success: it is reported, and the
// errno of the failing call is kept for whoever reports it.
TEST(SystemCallErrors, ReadErrorIsReportedWithItsErrno) {
  Folder folder;
  folder.Write("TIME0001.TXT", RecordLikeFile());
  TextReader reader;
  ASSERT_TRUE(reader.Open(folder.File("TIME0001.TXT")));
  Faults fault;
  fault.readError = EIO;
  fault.interruptEvery = 2;
  ScopedFaults faults(fault);
  std::string line;
  EXPECT_FALSE(reader.ReadString(line));
  EXPECT_TRUE(reader.ReadFailed());
  EXPECT_EQ(reader.Error(), EIO);
  EXPECT_TRUE(line.empty());
}

TEST(SystemCallErrors, ReadErrorAfterAWindowStopsTheReader) {
  Folder folder;
  folder.Write("TIME0001.TXT", RecordLikeFile());
  TextReader reader;
  ASSERT_TRUE(reader.Open(folder.File("TIME0001.TXT")));
  std::string line;
  ASSERT_TRUE(reader.ReadString(line));
  Faults fault;
  fault.readError = EIO;
  ScopedFaults faults(fault);
  ASSERT_TRUE(reader.Seek(-1, SeekFrom::End));  // outside the window held
  EXPECT_FALSE(reader.ReadString(line));
  EXPECT_TRUE(reader.ReadFailed());
  EXPECT_EQ(reader.Error(), EIO);
}

TEST(SystemCallErrors, OpenErrorKeepsItsErrno) {
  Folder folder;
  TextReader reader;
  EXPECT_FALSE(reader.Open(folder.File("missing.txt")));
  EXPECT_EQ(reader.Error(), ENOENT);
  std::filesystem::create_directory(platform::ToUtf8(folder.File("TIME0002.TXT")));
  EXPECT_FALSE(reader.Open(folder.File("TIME0002.TXT")));
  EXPECT_EQ(reader.Error(), EISDIR);
  folder.Write("TIME0001.TXT", "x");
  Faults fault;
  fault.openError = EACCES;
  ScopedFaults faults(fault);
  EXPECT_FALSE(reader.Open(folder.File("TIME0001.TXT")));
  EXPECT_EQ(reader.Error(), EACCES);
  platform::BinaryWriter writer;
  EXPECT_FALSE(writer.Create(folder.File("photo.jpg")));
  EXPECT_EQ(writer.Error(), EACCES);
}

TEST(SystemCallErrors, WriteErrorIsReportedWithItsErrnoAndSticks) {
  Folder folder;
  platform::TextWriter writer;
  ASSERT_TRUE(writer.Create(folder.File("tmp.txt")));
  ASSERT_TRUE(writer.WriteText("buffered\n"));  // waits in the buffer
  {
    Faults fault;
    fault.writeError = ENOSPC;
    fault.interruptEvery = 2;
    ScopedFaults faults(fault);
    EXPECT_FALSE(writer.WriteText(std::string(100000, 'x')));
  }
  EXPECT_FALSE(writer.WriteText("after the fault\n")) << "a failed writer stays failed";
  EXPECT_FALSE(writer.Commit());
  EXPECT_TRUE(writer.Failed());
  EXPECT_EQ(writer.Error(), ENOSPC);
}

// A whole file that fails anywhere, at its creation, a write or the rename,
// leaves its name as it was (here an older file of that name) and nothing
// else; its errno is kept.
TEST(SystemCallErrors, WholeFileThatFailsLeavesTheNameAsItWas) {
  struct Case {
    const char* name;
    Faults faults;
    bool created;
    int error;
  };
  // Named: the file system has no files without a name, so the file is
  // written under a temporary name from the start.
  auto make = [](int Faults::*field, int error, bool named) {
    Faults faults;
    faults.*field = error;
    faults.interruptEvery = 3;
    faults.noUnnamedFiles = named;
    return faults;
  };
  const Case cases[] = {
      {"OpenFails", make(&Faults::openError, EACCES, false), false, EACCES},
      {"EveryNameTaken", make(&Faults::namesTaken, 1000, true), false, EEXIST},
      {"WriteFails", make(&Faults::writeError, ENOSPC, false), true, ENOSPC},
      {"WriteFailsNamed", make(&Faults::writeError, ENOSPC, true), true, ENOSPC},
      {"NamingFails", make(&Faults::linkError, EIO, false), true, EIO},
      {"RenameFails", make(&Faults::renameError, EXDEV, false), true, EXDEV},
      {"RenameFailsNamed", make(&Faults::renameError, EXDEV, true), true, EXDEV},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    folder.Write("201305.txt", "the older report");
    platform::TextWriter writer;
    ScopedFaults faults(c.faults);
    ASSERT_EQ(writer.CreateWhole(folder.File("201305.txt")), c.created);
    if (c.created) {
      writer.WriteText(std::string(100000, 'x') + "\n");
      EXPECT_FALSE(writer.Commit());
    }
    EXPECT_TRUE(writer.Failed());
    EXPECT_EQ(writer.Error(), c.error);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"201305.txt"});
    EXPECT_EQ(folder.Read("201305.txt"), "the older report");
  }
}

// Whether this file system has files without a name (O_TMPFILE).
bool UnnamedFilesIn(const Folder& folder) {
  const int fd = ::open(platform::ToUtf8(folder.File("")).c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// A whole file goes without a name where the file system allows it, else
// under a temporary name. Given up, it leaves nothing in either mode and the
// name keeps what it had; committed, the name holds it (a file without a
// name takes a temporary one to replace the older file).
TEST(SystemCalls, WholeFileInEitherModeIsCommittedOrLeavesNothing) {
  using Mode = platform::BinaryWriter::Mode;
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "under a temporary name" : "without a name");
    Folder folder;
    if (!named && !UnnamedFilesIn(folder)) continue;
    folder.Write("201305.txt", "the older report");
    Faults fault;
    fault.noUnnamedFiles = named;
    ScopedFaults faults(fault);
    const Mode expected = named ? Mode::Temporary : Mode::Unnamed;

    platform::TextWriter abandoned;
    ASSERT_TRUE(abandoned.CreateWhole(folder.File("201305.txt")));
    EXPECT_EQ(abandoned.CurrentMode(), expected);
    ASSERT_TRUE(abandoned.WriteText(std::string(100000, 'x') + "\n"));
    abandoned.Abandon();
    EXPECT_EQ(abandoned.CurrentMode(), Mode::Closed);
    EXPECT_TRUE(abandoned.Failed());
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"201305.txt"});
    EXPECT_EQ(folder.Read("201305.txt"), "the older report");

    platform::TextWriter committed;
    ASSERT_TRUE(committed.CreateWhole(folder.File("201305.txt")));
    EXPECT_EQ(committed.CurrentMode(), expected);
    ASSERT_TRUE(committed.WriteText("the new report\n"));
    EXPECT_TRUE(committed.Commit());
    EXPECT_EQ(committed.CurrentMode(), Mode::Closed);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"201305.txt"});
    EXPECT_EQ(folder.Read("201305.txt"), "the new report\r\n");
  }
}

// Names left by a process that died are skipped: the file takes the next.
TEST(SystemCalls, WholeFileSkipsTakenTemporaryNames) {
  Folder folder;
  Faults fault;
  fault.namesTaken = 3;
  fault.noUnnamedFiles = true;
  ScopedFaults faults(fault);
  platform::BinaryWriter writer;
  ASSERT_TRUE(writer.CreateWhole(folder.File("photo.jpg")));
  EXPECT_EQ(syscall_mock::Current().namesTaken, 0);
  ASSERT_TRUE(writer.Write("jpeg", 4));
  EXPECT_TRUE(writer.Commit());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"photo.jpg"});
  EXPECT_EQ(folder.Read("photo.jpg"), "jpeg");
}

// When even the removal of a failed file's temporary name fails, that name
// is what stays: it says it is no output.
TEST(SystemCallErrors, WholeFileWhoseRemovalFailsKeepsOnlyItsTemporaryName) {
  Folder folder;
  Faults fault;
  fault.renameError = EIO;
  fault.unlinkError = EIO;
  fault.noUnnamedFiles = true;
  ScopedFaults faults(fault);
  platform::BinaryWriter writer;
  ASSERT_TRUE(writer.CreateWhole(folder.File("photo.jpg")));
  const std::u16string temporary = writer.TemporaryPath();
  ASSERT_TRUE(writer.Write("jpeg", 4));
  EXPECT_FALSE(writer.Commit());
  EXPECT_EQ(writer.Error(), EIO);
  const std::vector<std::string> names = folder.Names();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(folder.File(names[0]), temporary);
  EXPECT_EQ(names[0].front(), '.');
  EXPECT_TRUE(names[0].starts_with(".photo.jpg.") && names[0].ends_with(".partial")) << names[0];
}

}  // namespace

namespace {

// The temporary name in folder, the one name that ends so.
std::string TemporaryIn(const Folder& folder) {
  for (const std::string& name : folder.Names()) {
    if (name.size() > 8 && name.compare(name.size() - 8, 8, ".partial") == 0) return name;
  }
  return {};
}

// Someone swaps the temporary name for a link to a file of the victim's.
void SwapForLink(const Folder& folder, const std::string& victim) {
  const std::filesystem::path name =
      std::filesystem::path(platform::ToUtf8(folder.File(TemporaryIn(folder))));
  std::filesystem::remove(name);
  std::filesystem::create_symlink(victim, name);
}

}  // namespace

// Where there are no files without a name, a whole file is written under a
// temporary name. Swapped for a link meanwhile, the name is never written
// through nor moved into place, and the commit fails.
TEST(TakenTemporaryNames, AreNeitherWrittenThroughNorMovedIntoPlace) {
  for (const bool library : {false, true}) {
    SCOPED_TRACE(library ? "a library's file, opened by the name given" : "a writer's file");
    Folder folder;
    Folder elsewhere;
    elsewhere.Write("victim.txt", "private");
    const std::string victim = platform::ToUtf8(elsewhere.File("victim.txt"));
    Faults fault;
    fault.noUnnamedFiles = true;
    ScopedFaults faults(fault);
    bool committed = true;
    if (library) {
      platform::NamedWholeFile file;
      ASSERT_TRUE(file.Start(folder.File("all.xlsx")));
      ASSERT_FALSE(TemporaryIn(folder).empty());
      SwapForLink(folder, victim);
      // The library opens the name it is given and writes.
      std::FILE* stream = std::fopen(platform::ToUtf8(file.TemporaryPath()).c_str(), "wb");
      ASSERT_NE(stream, nullptr);
      std::fputs("workbook", stream);
      ASSERT_EQ(std::fclose(stream), 0);
      committed = file.Commit();
      EXPECT_EQ(file.Error(), EEXIST);
    } else {
      platform::BinaryWriter writer;
      ASSERT_TRUE(writer.CreateWhole(folder.File("photo.jpg")));
      ASSERT_EQ(writer.CurrentMode(), platform::BinaryWriter::Mode::Temporary);
      SwapForLink(folder, victim);
      ASSERT_TRUE(writer.Write("photo", 5));
      committed = writer.Commit();
      EXPECT_EQ(writer.Error(), EEXIST);
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(elsewhere.Read("victim.txt"), "private");
    EXPECT_FALSE(std::filesystem::exists(platform::ToUtf8(folder.File("all.xlsx"))));
    EXPECT_FALSE(std::filesystem::exists(platform::ToUtf8(folder.File("photo.jpg"))));
  }
}
