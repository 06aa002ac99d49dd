// The text reader on what only POSIX systems make easily: sparse files past
// 4 GiB and FIFOs.
#include "platform/TextReader.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

using platform::SeekFrom;
using platform::TextReader;
using testing_support::TempDir;
using testing_support::U16;

class TextReaderSparseFile : public ::testing::Test {
 protected:
  std::filesystem::path path() const { return dir / "TIME0001.TXT"; }

  // Declared before the reader, so the reader is destroyed first and the folder outlives it.
  TempDir dir;
  TextReader reader;
};

TEST_F(TextReaderSparseFile, FilesOf2GiBAndMoreUse64BitOffsets) {
  // A sparse file: only the lines near and past 2 GiB and 4 GiB take space.
  const uint64_t twoGiB = uint64_t{1} << 31;
  const uint64_t fourGiB = uint64_t{1} << 32;
  const struct {
    uint64_t offset;
    std::string bytes;
  } pieces[] = {
      {0, "Return(result=\"success\"\r\n"},
      {twoGiB - 3, "time=\"2013\"\r\n"},  // straddles 2 GiB
      {fourGiB + 10, "time=\"2014\"\r\n)"},
  };
  {
    std::FILE* out = std::fopen(path().c_str(), "wb");
    ASSERT_NE(out, nullptr);
    for (const auto& piece : pieces) {
      // fseeko takes an off_t, where fseek takes a long that may have only 32 bits. A file system
      // that cannot hold such a file causes a skip, not a failure.
      if (fseeko(out, static_cast<off_t>(piece.offset), SEEK_SET) != 0 ||
          std::fwrite(piece.bytes.data(), 1, piece.bytes.size(), out) != piece.bytes.size()) {
        std::fclose(out);
        GTEST_SKIP() << "this file system takes no sparse file of 4 GiB";
      }
    }
    // Buffered bytes may be written only now, so a failure to write can first show in fclose.
    ASSERT_EQ(std::fclose(out), 0);
  }
  ASSERT_TRUE(reader.Open(U16(path().string())));
  std::string line;
  ASSERT_TRUE(reader.Seek(static_cast<int64_t>(twoGiB - 3), SeekFrom::Begin));
  ASSERT_TRUE(reader.ReadString(line));
  EXPECT_EQ(line, "time=\"2013\"");
  // The line has 11 characters and CR LF, which ReadString consumes but does not return. It starts
  // 3 bytes before 2 GiB and ends 10 bytes after it, so the position crosses the signed 32-bit
  // limit within a single read.
  EXPECT_EQ(reader.GetPosition(), twoGiB - 3 + 13);

  ASSERT_TRUE(reader.Seek(static_cast<int64_t>(fourGiB + 10), SeekFrom::Begin));
  ASSERT_TRUE(reader.ReadString(line));
  EXPECT_EQ(line, "time=\"2014\"");
  EXPECT_EQ(reader.GetPosition(), fourGiB + 10 + 13);

  ASSERT_TRUE(reader.Seek(0, SeekFrom::End));
  // The last piece is 13 bytes of line and the closing bracket, which has no line end. One step
  // back from the end therefore reads just that bracket.
  EXPECT_EQ(reader.GetPosition(), fourGiB + 10 + 14);
  ASSERT_TRUE(reader.Seek(-1, SeekFrom::Current));
  ASSERT_TRUE(reader.ReadString(line));
  EXPECT_EQ(line, ")");

  ASSERT_TRUE(reader.Seek(static_cast<int64_t>(twoGiB + 100), SeekFrom::Begin));
  EXPECT_FALSE(reader.ReadString(line)) << "a hole reads as NUL bytes: a line beginning with NUL";
}

TEST(TextReaderOpen, FailsForWhatIsNoReadableFile) {
  TempDir dir;
  std::filesystem::create_directory(dir / "TIME0001.TXT");
  // Opening a FIFO for reading normally blocks until a writer opens it, and this one has no
  // writer.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  const std::u16string paths[] = {
      U16((dir / "TIME0001.TXT").string()),  // a folder
      U16((dir / "missing.TXT").string()),
      U16((dir / "fifo").string()),  // must not hang waiting for a writer
      u"",
      U16(dir.str()) + u'\0' + u"x",
  };
  for (const auto& path : paths) {
    // A new reader for each path keeps one failed Open from influencing the next.
    TextReader reader;
    EXPECT_FALSE(reader.Open(path));
    EXPECT_FALSE(reader.IsOpen());
    std::string line;
    // Reading after a failed Open must report failure, as at the end of a file.
    EXPECT_FALSE(reader.ReadString(line));
  }
}

}  // namespace
