/*
 * Holds TextReader to the rules of text-mode reading, with fixed tables for small inputs and
 * TextModel, run over the same bytes, as the reference for large ones. The TextReaderFile fixture
 * writes the bytes to a temporary file and opens it; the suites then read it by line, view, piece,
 * prefix, skip, block or raw bytes. Positions are checked along with the text, since a later seek
 * starts from the reported offset. Generated files of several megabytes bring in buffer edges, and
 * a process-wide read counter bounds how much of the file a walk may fetch again.
 */
#include "platform/TextReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "support/TextModel.h"

namespace {

using platform::SeekFrom;
using platform::TextReader;
using testing_support::TempDir;
using testing_support::TextModel;
using testing_support::U16;
using testing_support::WriteFile;

using namespace std::string_literals;

// The reference reader's answer for the line at pos.
struct ReferenceLine {
  bool ok = false;
  std::string text;
  uint64_t next = 0;  // offset after the line
};

// A new model for each call, so nothing carries over from the line before: the answer depends on
// bytes and pos alone.
ReferenceLine ReferenceReadLine(const std::string& bytes, size_t pos) {
  TextModel model(bytes);
  model.Seek(static_cast<int64_t>(pos), SeekFrom::Begin);
  ReferenceLine result;
  result.ok = model.ReadString(result.text);
  result.next = model.GetPosition();
  return result;
}

// Text-mode content as a block copy gives it: CR LF as LF, up to 0x1A.
std::string ReferenceContent(const std::string& bytes) {
  // CR LF shrinks to LF and nothing grows, so bytes.size() is enough to ask for the whole content.
  return TextModel(bytes).Read(bytes.size());
}

// Stops at the first false, which a read error gives as well as the end; tests that care check
// ReadFailed() afterwards.
std::vector<std::string> ReadAllLines(TextReader& reader) {
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadString(line)) lines.push_back(line);
  return lines;
}

// A line read as it streams past, its pieces joined.
struct PiecedLine {
  bool ok = false;
  std::string text;
  size_t largestPiece = 0;
  bool lastFlaggedEarly = false;  // a piece flagged last had others after it
};

PiecedLine ReadPieced(TextReader& reader) {
  PiecedLine line;
  bool flagged = false;
  line.ok = reader.ReadLinePieces([&](std::string_view piece, bool last) {
    // flagged still holds the previous piece's mark here, so this asks whether the piece follows
    // one already called last. The order matters: with flagged set first, a single last piece
    // would count as early.
    line.lastFlaggedEarly = line.lastFlaggedEarly || flagged;
    flagged = last;
    line.text.append(piece);
    line.largestPiece = std::max(line.largestPiece, piece.size());
  });
  // Pieces that came before a false result do not make a line, so their text is dropped.
  if (!line.ok) line.text.clear();
  return line;
}

class TextReaderFile : public ::testing::Test {
 protected:
  // Writes bytes to a fresh file and opens it.
  void OpenWith(const std::string& bytes) {
    WriteFile(path(), bytes);
    ASSERT_TRUE(reader.Open(U16(path().string())));
  }
  std::filesystem::path path() const { return dir / "TIME0001.TXT"; }

  // Declared before reader and so destroyed after it: the reader goes first, then the folder its
  // file lies in.
  TempDir dir;
  TextReader reader;
};

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

// An unfinished last line still counts, but 0x1A or NUL at a line's start gives no line at all.
// "ab\0cd\nef\n" reads as "ab" and then "ef": the NUL cuts the text, while the rest of that line
// is still passed over.
const LineCase kLineCases[] = {
    {"LfLines", "a\nb\n", {"a", "b"}},
    {"CrLfArrivesAsLf", "a\r\nb\r\n", {"a", "b"}},
    {"LoneCrStays", "a\rb\n", {"a\rb"}},
    {"CrBeforeCrLf", "a\r\r\n", {"a\r"}},
    {"CrAtEndOfFileStays", "a\r", {"a\r"}},
    {"LastLineWithoutLf", "a\nb", {"a", "b"}},
    {"EmptyLines", "\n\r\nx\n", {"", "", "x"}},
    {"EmptyFile", "", {}},
    {"SubEndsFile",
     "a\nb\x1A"
     "c\nd\n",
     {"a", "b"}},
    {"SubAtLineStart",
     "a\n\x1A"
     "b\n",
     {"a"}},
    {"CrBeforeSubStays", "a\r\x1A", {"a\r"}},
    {"NulEndsText", "ab\0cd\nef\n"s, {"ab", "ef"}},
    {"NulTailSkippedThroughCrLf", "ab\0c\r\nef\n"s, {"ab", "ef"}},
    {"CrBeforeNulStays", "a\r\0\n"s, {"a\r"}},
    {"LineBeginningWithNulIsEnd", "a\n\0b\nc\n"s, {"a"}},
    {"SubInsideNulTailEndsFile",
     "ab\0c\x1A"
     "d\ne\n"s,
     {"ab"}},
    {"ByteOrderMarkPassesAsBytes", "\xEF\xBB\xBFReturn\n", {"\xEF\xBB\xBFReturn"}},
    {"HighBytesUnchanged", "\x80\xFE\xFF\n", {"\x80\xFE\xFF"}},
};

class TextReaderLines : public TextReaderFile, public ::testing::WithParamInterface<LineCase> {};

TEST_P(TextReaderLines, ReadsLinesAsTextMode) {
  OpenWith(GetParam().bytes);
  EXPECT_EQ(ReadAllLines(reader), GetParam().lines);
  // Filled beforehand to show that a failed read empties the string rather than leaving the old
  // line in it.
  std::string line = "left over";
  EXPECT_FALSE(reader.ReadString(line)) << "the end stays the end";
  EXPECT_TRUE(line.empty());
  EXPECT_FALSE(reader.ReadFailed());
}

TEST_P(TextReaderLines, ViewsGiveTheSameLinesAndPositions) {
  OpenWith(GetParam().bytes);
  TextModel model(GetParam().bytes);
  std::vector<std::string> lines;
  std::string expected;
  for (std::string_view line; reader.ReadLineView(line);) {
    // The view is copied into its own string before the next read, so the comparison does not
    // depend on how long a view stays valid.
    lines.emplace_back(line);
    ASSERT_TRUE(model.ReadString(expected));
    EXPECT_EQ(reader.GetPosition(), model.GetPosition());
  }
  EXPECT_EQ(lines, GetParam().lines);
  EXPECT_FALSE(reader.ReadFailed());
}

TEST_P(TextReaderLines, BlockReadGivesTextModeContent) {
  OpenWith(GetParam().bytes);
  // Eight bytes more than the file, so one read can reach the end, with filler that would show if
  // the returned count were too large. For "a\r\nb\r\n" the buffer has 14 bytes and shrinks to the
  // 4 of "a\nb\n".
  std::string content(GetParam().bytes.size() + 8, '?');
  content.resize(reader.Read(content.data(), content.size()));
  EXPECT_EQ(content, ReferenceContent(GetParam().bytes));

  // One byte at a time: a CR LF pair still gives one LF.
  ASSERT_TRUE(reader.Seek(0, SeekFrom::Begin));
  content.clear();
  // With room for one byte, the byte after a CR must be known before the CR can be given out:
  // "a\r\n" takes two reads, one for 'a' and one for LF.
  for (char byte; reader.Read(&byte, 1) == 1;) content += byte;
  EXPECT_EQ(content, ReferenceContent(GetParam().bytes));
}

TEST_P(TextReaderLines, PiecesJoinToTheSameLinesAndPositions) {
  OpenWith(GetParam().bytes);
  TextModel model(GetParam().bytes);
  std::vector<std::string> lines;
  std::string expected;
  for (PiecedLine line = ReadPieced(reader); line.ok; line = ReadPieced(reader)) {
    lines.push_back(line.text);
    EXPECT_FALSE(line.lastFlaggedEarly);
    ASSERT_TRUE(model.ReadString(expected));
    EXPECT_EQ(reader.GetPosition(), model.GetPosition());
  }
  // The loop ends when the reader does; the model must have run out at the same line.
  EXPECT_FALSE(model.ReadString(expected));
  EXPECT_EQ(lines, GetParam().lines);
  EXPECT_FALSE(reader.BeginLine()) << "the end stays the end";
  EXPECT_FALSE(reader.ReadFailed());

  // A bounded prefix, or nothing, of each line, from the same places.
  for (const size_t limit : {size_t{0}, size_t{1}}) {
    ASSERT_TRUE(reader.Seek(0, SeekFrom::Begin));
    std::vector<std::string> prefixes;
    std::vector<std::string> wanted;
    std::string prefix;
    // Limit 0 takes SkipLine, which gives no text, so that round checks the number of lines; limit
    // 1 checks the first byte too. "a\r\r\n" is the line "a\r" and gives "a", and an empty line
    // gives "" in both rounds.
    while (limit == 0 ? reader.SkipLine() : reader.ReadLinePrefix(prefix, limit)) {
      prefixes.push_back(limit == 0 ? "" : prefix);
    }
    for (const std::string& line : GetParam().lines) wanted.push_back(line.substr(0, limit));
    EXPECT_EQ(prefixes, wanted) << "limit " << limit;
  }
}

// The case name becomes part of the test name, so it must be unique within the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TextReaderLines, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextReaderFile, PositionIsTrueByteOffsetOfNextLine) {
  OpenWith("ab\r\ncd\n\r\nef");
  std::string line;
  // Offsets count stored bytes, not the text given out: "ab" with CR LF ends at 4, "cd" with LF at
  // 7, the empty CR LF line at 9, and "ef" at the file's end, 11.
  const uint64_t expected[] = {4, 7, 9, 11};
  EXPECT_EQ(reader.GetPosition(), 0u);
  for (uint64_t position : expected) {
    ASSERT_TRUE(reader.ReadString(line));
    EXPECT_EQ(reader.GetPosition(), position);
  }
}

struct EndMarkCase {
  const char* name;
  std::string bytes;
  uint64_t stop;     // where the position stays once the end is met
  int64_t resumeAt;  // a seek here reads on
  std::string resumed;
};

// The position stays on the mark itself, at 2 for the 0x1A and at 3 for the NUL. Seeks beyond it,
// to 3 and 7, land on "cd" and "ef".
const EndMarkCase kEndMarkCases[] = {
    {"EndOfFileByte",
     "ab\x1A"
     "cd\n",
     2, 3, "cd"},
    {"LineBeginningWithNul", "ab\n\0cd\nef\n"s, 3, 7, "ef"},
};

class TextReaderEndMarks : public TextReaderFile,
                           public ::testing::WithParamInterface<EndMarkCase> {};

TEST_P(TextReaderEndMarks, EndStaysUntilASeek) {
  const EndMarkCase& c = GetParam();
  OpenWith(c.bytes);
  std::string line;
  ASSERT_TRUE(reader.ReadString(line));
  EXPECT_EQ(line, "ab");
  EXPECT_FALSE(reader.ReadString(line));
  EXPECT_EQ(reader.GetPosition(), c.stop);
  // Repeated reads must not creep past the mark, and the block read below has to respect the same
  // end as the line reads.
  EXPECT_FALSE(reader.ReadString(line));
  char block[8];
  EXPECT_EQ(reader.Read(block, sizeof block), 0u);
  // As after fseek in text mode, a seek lets reading go on.
  ASSERT_TRUE(reader.Seek(c.resumeAt, SeekFrom::Begin));
  ASSERT_TRUE(reader.ReadString(line));
  EXPECT_EQ(line, c.resumed);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextReaderEndMarks, ::testing::ValuesIn(kEndMarkCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SeekCase {
  const char* name;
  int64_t first;  // Seek(first, Begin) before the tested seek
  int64_t offset;
  SeekFrom from;
  bool ok;
  uint64_t position;                // after the tested seek
  std::optional<std::string> line;  // what ReadString gives then; nullopt: no line
};

// The file has ten bytes. From 4, a seek of -5 would reach -1, and -11 from the end gives -1 as
// well: both are refused and the position stays 4. A seek to 25 succeeds, and it is the read that
// then finds nothing.
const SeekCase kSeekCases[] = {
    {"FromBegin", 0, 3, SeekFrom::Begin, true, 3, "3456789"},
    {"FromCurrentForward", 3, 2, SeekFrom::Current, true, 5, "56789"},
    {"FromCurrentBackward", 5, -4, SeekFrom::Current, true, 1, "123456789"},
    {"FromEnd", 0, -2, SeekFrom::End, true, 8, "89"},
    {"ToEnd", 0, 0, SeekFrom::End, true, 10, std::nullopt},
    {"PastEndIsAllowed", 0, 25, SeekFrom::Begin, true, 25, std::nullopt},
    {"BeforeStartRefused", 4, -1, SeekFrom::Begin, false, 4, "456789"},
    {"CurrentBeforeStartRefused", 4, -5, SeekFrom::Current, false, 4, "456789"},
    {"EndBeforeStartRefused", 4, -11, SeekFrom::End, false, 4, "456789"},
};

class TextReaderSeek : public TextReaderFile, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(TextReaderSeek, MovesLikeFseek) {
  const SeekCase& c = GetParam();
  OpenWith("0123456789");
  ASSERT_TRUE(reader.Seek(c.first, SeekFrom::Begin));
  EXPECT_EQ(reader.Seek(c.offset, c.from), c.ok);
  EXPECT_EQ(reader.GetPosition(), c.position);
  std::string line;
  const bool read = reader.ReadString(line);
  EXPECT_EQ(read, c.line.has_value());
  if (c.line) {
    EXPECT_EQ(line, *c.line);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextReaderSeek, ::testing::ValuesIn(kSeekCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LastByteCase {
  const char* name;
  std::string bytes;
  std::optional<std::string> line;
};

// After CR LF the last byte is the LF alone, which reads as an empty line. A lone CR is text and
// comes back as "\r". 0x1A and NUL give no line here, as at the start of other lines.
const LastByteCase kLastByteCases[] = {
    {"ClosingParenthesis", "Return(x\n)", ")"},         {"LineEndAfterIt", "Return(x\n)\n", ""},
    {"CrLfAfterIt", "Return(x\r\n)\r\n", ""},           {"LoneCr", "Return(x\r", "\r"},
    {"EndOfFileByte", "Return(x\n)\x1A", std::nullopt}, {"Nul", "Return(x\n)\0"s, std::nullopt},
};

class TextReaderLastByte : public TextReaderFile,
                           public ::testing::WithParamInterface<LastByteCase> {};

// The record file check reads the last byte by seeking to the end and one back.
TEST_P(TextReaderLastByte, EndThenOneBackReadsLastByte) {
  OpenWith(GetParam().bytes);
  std::string line;
  ASSERT_TRUE(reader.ReadString(line));  // moves the window away from the end first
  ASSERT_TRUE(reader.Seek(0, SeekFrom::End));
  // Counts back from where the seek before it arrived, so the target is size - 1, and having stood
  // at the end must not block the read that follows.
  ASSERT_TRUE(reader.Seek(-1, SeekFrom::Current));
  EXPECT_EQ(reader.GetPosition(), GetParam().bytes.size() - 1);
  const bool read = reader.ReadString(line);
  EXPECT_EQ(read, GetParam().line.has_value());
  if (GetParam().line) {
    EXPECT_EQ(line, *GetParam().line);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextReaderLastByte, ::testing::ValuesIn(kLastByteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextReaderFile, EmptyFileHasNoLastByte) {
  OpenWith("");
  ASSERT_TRUE(reader.Seek(0, SeekFrom::End));
  // Size 0 minus 1 lies before the start, so the refused seek itself tells that there is no byte
  // to read.
  EXPECT_FALSE(reader.Seek(-1, SeekFrom::Current));
}

// Builds a file whose CR LF pairs straddle every likely buffer boundary, with
// a lone CR at others, and lines longer than any buffer.
std::string BoundaryFile() {
  std::string bytes;
  const size_t boundaries[] = {size_t{4} << 10, size_t{64} << 10, size_t{128} << 10,
                               size_t{1} << 20, size_t{2} << 20,  size_t{3} << 20};
  bool lone = false;
  for (size_t boundary : boundaries) {
    for (size_t shift : {size_t{1}, size_t{0}}) {
      const size_t crAt = boundary - shift;
      // Both sizes are unsigned: where the text already reaches beyond this place, crAt -
      // bytes.size() would wrap to a huge count, so the place is passed over.
      if (bytes.size() + 2 > crAt) continue;
      // For 4096 and shift 1 the fill ends at 4095, so the CR is the last byte before the boundary
      // and the LF sits at 4096.
      bytes.append(crAt - bytes.size(), 'x');
      bytes += lone ? "\ry\n" : "\r\n";
      // Pair and lone CR take turns: CR LF at 4 KiB, a lone CR at 64 KiB, CR LF again at 128 KiB.
      lone = !lone;
    }
  }
  // A line of 3 MiB and 17 bytes, whose odd length keeps its end off a round offset, then a last
  // line without a line end.
  bytes += std::string((size_t{3} << 20) + 17, 'L') + "\r\ntail";
  return bytes;
}

TEST_F(TextReaderFile, CrLfAcrossBufferBoundariesAndLongLines) {
  const std::string bytes = BoundaryFile();
  OpenWith(bytes);
  std::string line;
  size_t pos = 0;
  for (;;) {
    const ReferenceLine expected = ReferenceReadLine(bytes, pos);
    const bool read = reader.ReadString(line);
    ASSERT_EQ(read, expected.ok) << "at " << pos;
    if (!read) break;
    // Sizes first, then a plain comparison inside ASSERT_TRUE: ASSERT_EQ on the strings would
    // print megabytes when they differ.
    ASSERT_EQ(line.size(), expected.text.size()) << "at " << pos;
    ASSERT_TRUE(line == expected.text) << "at " << pos;
    ASSERT_EQ(reader.GetPosition(), expected.next);
    pos = expected.next;
  }
  EXPECT_EQ(pos, bytes.size());
}

// A CR as the last byte of a window, with what follows it in the next: the
// pieces must wait for that byte before they can tell a CR LF pair.
std::string CarriageReturnsAtWindowEnds(const std::string& ending) {
  constexpr size_t kWindow = size_t{1} << 20;
  std::string bytes = BoundaryFile() + "\n";
  // ending comes last because an empty one, or one beginning with 0x1A, ends the text there.
  for (const std::string& after : {"\0tail\n"s, "z\n"s, "\r\n"s, "\n"s, ending}) {
    // Rounds up to a multiple of 1 MiB at least two bytes ahead, so one 'w' or more precedes the
    // CR and the subtraction below cannot wrap. BoundaryFile() with its LF ends 26 bytes past 6
    // MiB, which puts the first CR at 7 MiB - 1.
    const size_t windowEnd = (bytes.size() + 2 + kWindow - 1) / kWindow * kWindow;
    bytes.append(windowEnd - 1 - bytes.size(), 'w');
    bytes += '\r';
    // The first byte after the edge decides what the CR was: before LF it belongs to the line end,
    // before NUL, 'z' or another CR it is text.
    bytes += after;
  }
  return bytes;
}

TEST_F(TextReaderFile, PiecesAcrossWindowsNeverHoldALineWhole) {
  // The file ends with the held CR itself, or with a 0x1A after it.
  for (const std::string& ending : {""s, "\x1A"s,
                                    "\x1A"
                                    "after\n"s}) {
    const std::string bytes = CarriageReturnsAtWindowEnds(ending);
    OpenWith(bytes);
    TextModel model(bytes);
    std::string expected;
    size_t longest = 0;
    for (;;) {
      const PiecedLine line = ReadPieced(reader);
      ASSERT_EQ(line.ok, model.ReadString(expected));
      if (!line.ok) break;
      ASSERT_EQ(line.text.size(), expected.size()) << "at " << reader.GetPosition();
      ASSERT_TRUE(line.text == expected) << "at " << reader.GetPosition();
      ASSERT_EQ(reader.GetPosition(), model.GetPosition());
      ASSERT_FALSE(line.lastFlaggedEarly);
      longest = std::max(longest, line.text.size());
      // No piece is larger than the window the reader reads through.
      ASSERT_LE(line.largestPiece, size_t{1} << 20);
    }
    EXPECT_GT(longest, size_t{3} << 20) << "a line longer than several windows";
    // The next round writes new bytes to the same path, so the file is let go first.
    reader.Close();
  }
}

// The lines holding a double quote, with their offsets, as the record scan
// finds them: every line read, or the lines without one skipped first.
std::vector<std::pair<uint64_t, std::string>> QuotedLines(TextReader& reader, bool skip) {
  std::vector<std::pair<uint64_t, std::string>> found;
  std::string line;
  for (;;) {
    if (skip) reader.SkipLinesWithout('"');
    // Taken after the skip and before the read, so in both modes it is the start of the line about
    // to be read.
    const uint64_t offset = reader.GetPosition();
    if (!reader.ReadString(line)) break;
    // Tested on the text, not the stored bytes: in "b\0\"" the quote lies behind the NUL and the
    // line reads as "b", so it is left out whether or not the skip stopped there.
    if (line.find('"') != std::string::npos) found.emplace_back(offset, line);
  }
  return found;
}

struct SkipCase {
  const char* name;
  std::string bytes;
};

const SkipCase kSkipCases[] = {
    {"PlainLines", "a\n\"b\nc\nd\"\n"},
    {"QuoteOnFirstAndLastLine", "\"\nx\ny\n\""},
    {"NoQuote", "a\nb\nc"},
    {"NoLineEnd", "abc\"def"},
    {"CrLfAndLoneCr", "a\r\nb\rc\"\r\nd\r\n"},
    {"QuoteAfterNulIsCut", "a\nb\0\"\nc\"\n"s},
    {"LineBeginningWithNulEnds", "a\n\0\"\nb\"\n"s},
    {"SubEndsFile", "a\nb\x1A\"\n"},
    {"SubAfterQuoteLine", "\"a\nb\nc\x1A"},
    {"EmptyLinesAndFile", "\n\n\"\n\n"},
    {"BoundaryFile", BoundaryFile()},
    // Quotes just before, at and after window edges, on lines that cross them.
    {"QuotesAtWindowEdges",
     [] {
       std::string bytes;
       const size_t mebibyte = size_t{1} << 20;
       // The quotes land on exactly these offsets: two before 128 KiB, one before 1 MiB, on 2 MiB,
       // one past 3 MiB and seven before 4 MiB.
       for (const size_t at : {(size_t{128} << 10) - 2, mebibyte - 1, 2 * mebibyte,
                               3 * mebibyte + 1, 4 * mebibyte - 7}) {
         while (bytes.size() + 80 < at) bytes += std::string(76, 'Q') + "\r\n";
         // The 78-byte lines stop 3 to 80 bytes short of at, because more than 80 were left before
         // the last of them. The fill count is therefore positive and the quote stands at offset
         // at.
         bytes.append(at - bytes.size(), 'z');
         bytes += "\"time\n";
       }
       // The last quote ends a line of more than 2 MiB, so the search has to carry on over a long
       // stretch without a line end.
       return bytes + std::string((size_t{2} << 20) + 5, 'L') + "\"\nend";
     }()},
};

class TextReaderSkip : public TextReaderFile, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(TextReaderSkip, FindsTheSameQuotedLinesAsReadingEveryLine) {
  OpenWith(GetParam().bytes);
  // The plain pass supplies the reference from the same reader, so the two passes differ in the
  // skip alone.
  const auto expected = QuotedLines(reader, false);
  ASSERT_TRUE(reader.Seek(0, SeekFrom::Begin));
  EXPECT_EQ(QuotedLines(reader, true), expected);
  EXPECT_FALSE(reader.ReadFailed());
}

TEST_P(TextReaderSkip, StopsWhereTheModelStops) {
  OpenWith(GetParam().bytes);
  TextModel model(GetParam().bytes);
  std::string line;
  std::string expected;
  for (;;) {
    reader.SkipLinesWithout('"');
    model.SkipLinesWithout('"');
    // Stricter than comparing the quoted lines: after each skip the reader must stand at the very
    // offset the model chose, even on a line without a quote or at an end mark.
    ASSERT_EQ(reader.GetPosition(), model.GetPosition());
    const bool read = reader.ReadString(line);
    ASSERT_EQ(read, model.ReadString(expected));
    if (!read) break;
    ASSERT_TRUE(line == expected) << "at " << reader.GetPosition();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextReaderSkip, ::testing::ValuesIn(kSkipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextReaderFile, ViewsAcrossBufferBoundariesAndLongLines) {
  // Adds a line cut at its NUL, read as "x", and then 0x1A at a line start, so the views end at a
  // mark.
  const std::string bytes = BoundaryFile() + "\nx\0y\r\n\x1A"s;
  OpenWith(bytes);
  TextModel model(bytes);
  std::string expected;
  std::string_view line;
  for (;;) {
    const bool read = reader.ReadLineView(line);
    ASSERT_EQ(read, model.ReadString(expected));
    if (!read) break;
    ASSERT_TRUE(line == expected) << "at " << reader.GetPosition();
    ASSERT_EQ(reader.GetPosition(), model.GetPosition());
  }
}

TEST_F(TextReaderFile, BlockReadsInAnyChunkSize) {
  const std::string bytes = BoundaryFile() + "\r\n\r" + "\r\nend\x1A" + "after";
  WriteFile(path(), bytes);
  const std::string expected = ReferenceContent(bytes);
  // 61 does not divide a power of two, so its reads keep ending at different places in a buffer; 4
  // MiB is more than the longest line.
  for (size_t chunk : {size_t{61}, size_t{4096}, size_t{131072}, size_t{1} << 22}) {
    ASSERT_TRUE(reader.Open(U16(path().string())));
    std::string content;
    std::vector<char> block(chunk);
    // A read may give less than a full block; a count of 0 is what ends the loop.
    for (size_t got; (got = reader.Read(block.data(), block.size())) > 0;) {
      ASSERT_LE(got, chunk);
      content.append(block.data(), got);
    }
    EXPECT_TRUE(content == expected) << "chunk " << chunk;
    EXPECT_EQ(reader.Read(block.data(), block.size()), 0u);
    reader.Close();
  }
}

// A generated record file: time lines, some followed by photo lines of a few
// kilobytes, CR LF and LF line ends mixed; several megabytes.
struct GeneratedFile {
  std::string bytes;
  std::vector<uint64_t> recordOffsets;
};

GeneratedFile Generate(size_t records) {
  GeneratedFile file;
  // Fixed seed and raw engine values: the C++ standard pins this engine's output, so the records
  // come out the same on each run.
  std::mt19937 random(20240521);
  file.bytes = "Return(result=\"success\" total=\"" + std::to_string(records) + "\"\r\n";
  for (size_t i = 0; i < records; ++i) {
    // Taken before the record is appended, so it is the offset of the record's first byte; the
    // heading line is not listed.
    file.recordOffsets.push_back(file.bytes.size());
    const char* end = random() % 5 == 0 ? "\n" : "\r\n";
    file.bytes += "Return(id=\"" + std::to_string(i) + "\" name=\"N" + std::to_string(random()) +
                  "\" time=\"2013-05-21 14:30:00\")" + end;
    if (random() % 3 == 0) {
      std::string photo = "photo=\"";
      const size_t length = 2000 + random() % 12000;
      for (size_t k = 0; k < length; ++k) {
        photo += static_cast<char>('A' + random() % 26);
        // Breaks after letters 76, 152 and so on, so a photo of 2000 to 13999 letters becomes a
        // run of short lines with the line end of its own record.
        if (k % 76 == 75) photo += end;
      }
      file.bytes += photo + "\"" + end;
    }
  }
  file.bytes += ")";
  return file;
}

// Bytes this process has read through read(2) and pread(2) so far.
std::optional<uint64_t> BytesReadByProcess() {
  std::ifstream io("/proc/self/io");
  std::string key;
  uint64_t value = 0;
  // Each entry is a name and a count. The count covers the whole process since its start, so
  // callers subtract two readings.
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return std::nullopt;
}

class TextReaderSeeks : public TextReaderFile {
 protected:
  // Built once for the suite and shared by its tests, which read it but do not change it; SetUp()
  // still writes a separate file for each test.
  static void SetUpTestSuite() { generated = new GeneratedFile(Generate(4000)); }
  static void TearDownTestSuite() {
    delete generated;
    generated = nullptr;
  }
  void SetUp() override {
    ASSERT_GT(generated->bytes.size(), size_t{8} << 20) << "a walk must cross many windows";
    OpenWith(generated->bytes);
  }

  // Seeks to pos, reads `lines` lines and compares them with the reference.
  void ExpectLinesAt(uint64_t pos, int lines) {
    ASSERT_TRUE(reader.Seek(static_cast<int64_t>(pos), SeekFrom::Begin));
    ASSERT_EQ(reader.GetPosition(), pos);
    std::string line;
    for (int i = 0; i < lines; ++i) {
      // pos is the function's own copy and follows the reference, not the reader, so a wrong
      // position shows at the line that caused it.
      const ReferenceLine expected = ReferenceReadLine(generated->bytes, pos);
      ASSERT_EQ(reader.ReadString(line), expected.ok) << "at " << pos;
      // Both agree that there is no line here, so asking for more lines than the file has left is
      // fine.
      if (!expected.ok) return;
      ASSERT_TRUE(line == expected.text) << "at " << pos;
      ASSERT_EQ(reader.GetPosition(), expected.next) << "at " << pos;
      pos = expected.next;
    }
  }

  static GeneratedFile* generated;
};

GeneratedFile* TextReaderSeeks::generated = nullptr;

// The report writer visits records newest first, so backwards through a file
// written oldest first, reading the time line and sometimes the photo after it.
TEST_F(TextReaderSeeks, BackwardWalkReadsEveryRecordAndTheFileAboutOnce) {
  const std::optional<uint64_t> before = BytesReadByProcess();
  const auto& offsets = generated->recordOffsets;
  // The comparison comes before the decrement, so the body sees the last index down to 0 and no
  // wrapped value of the unsigned i.
  for (size_t i = offsets.size(); i-- > 0;) {
    // One record in three reads up to 100 lines, into its photo or on into later records, so the
    // next step back starts from further ahead.
    ExpectLinesAt(offsets[i], i % 3 == 0 ? 100 : 1);
    // A failed ASSERT leaves ExpectLinesAt but not the test, so the walk has to stop itself.
    if (HasFatalFailure()) return;
  }
  const std::optional<uint64_t> after = BytesReadByProcess();
  if (before && after) {
    EXPECT_LT(*after - *before, generated->bytes.size() * 2)
        << "each backward seek must not read a whole new buffer";
  }
}

TEST_F(TextReaderSeeks, ForwardWalkReadsEveryRecord) {
  for (uint64_t offset : generated->recordOffsets) {
    ExpectLinesAt(offset, 2);
    if (HasFatalFailure()) return;
  }
}

TEST_F(TextReaderSeeks, RandomSeeksAnywhere) {
  std::mt19937_64 random(7);
  const uint64_t size = generated->bytes.size();
  for (int i = 0; i < 3000; ++i) {
    // Mostly short hops around the last place, sometimes a jump anywhere.
    const uint64_t here = reader.GetPosition();
    const uint64_t back = random() % 300000;
    // The modulus lets size itself be drawn, a seek to the very end. In the short hop here is
    // unsigned and may be less than back: from 1000 with back 5000 the hop starts at 0 instead of
    // wrapping, and std::min keeps it within the file.
    const uint64_t pos = i % 4 == 0
                             ? random() % (size + 1)
                             : std::min(size, (here > back ? here - back : 0) + random() % 2000);
    ExpectLinesAt(pos, 1 + static_cast<int>(random() % 3));
    if (HasFatalFailure()) return;
  }
}

TEST_F(TextReaderSeeks, PhotoSkipRelativeToTimeLine) {
  // After the time line the photo step skips the seven key bytes from there.
  std::string line;
  for (size_t i = 0; i < generated->recordOffsets.size(); i += 97) {
    const uint64_t offset = generated->recordOffsets[i];
    ASSERT_TRUE(reader.Seek(static_cast<int64_t>(offset), SeekFrom::Begin));
    ASSERT_TRUE(reader.ReadString(line));
    const uint64_t next = reader.GetPosition();
    // The text photo=" is seven bytes long. Where no photo follows, the seek lands inside the next
    // time line, and the reference still tells what must be read.
    ASSERT_TRUE(reader.Seek(7, SeekFrom::Current));
    ASSERT_EQ(reader.GetPosition(), next + 7);
    const ReferenceLine expected = ReferenceReadLine(generated->bytes, next + 7);
    ASSERT_EQ(reader.ReadString(line), expected.ok);
    EXPECT_TRUE(line == expected.text);
  }
}

// The merge compares records as stored: every view is the file's bytes,
// with at least what was asked for unless the file ends first, and a walk
// forward reads the file about once.
TEST_F(TextReaderSeeks, StoredBytesAsAskedAndAForwardWalkReadsTheFileAboutOnce) {
  const std::string& bytes = generated->bytes;
  const std::optional<uint64_t> before = BytesReadByProcess();
  std::mt19937_64 random(11);
  for (const uint64_t offset : generated->recordOffsets) {
    // From 1 byte to 64 KiB, so requests both shorter and longer than a record come up.
    const size_t want = 1 + random() % (size_t{64} << 10);
    bool clean = false;
    const std::string_view view = reader.RawBytesAt(offset, want, clean);
    // Near the end fewer bytes remain than were asked for, and the view may then be as short as
    // the rest of the file.
    ASSERT_GE(view.size(), std::min<size_t>(want, bytes.size() - offset)) << "at " << offset;
    ASSERT_TRUE(view == std::string_view(bytes).substr(offset, view.size())) << "at " << offset;
    ASSERT_TRUE(clean);
  }
  const std::optional<uint64_t> after = BytesReadByProcess();
  if (before && after) {
    EXPECT_LT(*after - *before, bytes.size() * 5 / 4);
  }
}

struct StoredCase {
  const char* name;
  std::string bytes;
  uint64_t offset;
  std::string expected;  // the view, from offset to the file's end
  bool clean;
};

// A view starts at the exact byte, even between CR and LF: offset 3 in "ab\r\ncd\r\n" is the LF.
// Offset 3 in "abc" is already past the last byte, so the view is empty and clean is false.
const StoredCase kStoredCases[] = {
    {"FromTheStart", "ab\r\ncd\n", 0, "ab\r\ncd\n", true},
    {"LineEndsAsStored", "ab\r\ncd\r\n", 3, "\ncd\r\n", true},
    {"LastByte", "abc", 2, "c", true},
    {"PastTheEnd", "abc", 3, "", false},
    {"FarPastTheEnd", "abc", 1000, "", false},
    {"ANulAfterIt", "ab\ncd\0e\n"s, 3, "cd\0e\n"s, false},
    // The window held already: its NUL tells, though it lies before them.
    {"ANulBeforeItInTheWindowHeld", "a\0"s + std::string(98, 'x'), 10, std::string(90, 'x'), false},
    {"AnEndMarkAnywhereInTheWindow", "ab\ncd\x1A", 0, "ab\ncd\x1A", false},
};

class TextReaderStored : public TextReaderFile, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(TextReaderStored, ViewsTheBytesAsStored) {
  const StoredCase& c = GetParam();
  OpenWith(c.bytes);
  std::string line;
  ASSERT_EQ(reader.ReadString(line), !c.bytes.empty());  // a window is held already
  // Starts as the opposite of the expected value, so the check below fails unless the call sets
  // it.
  bool clean = !c.clean;
  // 64 is a lower bound, not a limit: the case with 100 bytes asks from offset 10 and gets all 90
  // that are left.
  const std::string_view view = reader.RawBytesAt(c.offset, 64, clean);
  EXPECT_TRUE(view == c.expected) << testing::PrintToString(std::string(view));
  EXPECT_EQ(clean, c.clean);
  // The text reads on as before.
  ASSERT_TRUE(reader.Seek(0, SeekFrom::Begin));
  TextModel model(c.bytes);
  std::vector<std::string> expected;
  while (model.ReadString(line)) expected.push_back(line);
  EXPECT_EQ(ReadAllLines(reader), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextReaderStored, ::testing::ValuesIn(kStoredCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextReaderOpen, ReopenAndCloseReset) {
  TempDir dir;
  WriteFile(dir / "a", "first\n");
  WriteFile(dir / "b", "second\n");
  TextReader reader;
  std::string line;
  ASSERT_TRUE(reader.Open(U16((dir / "a").string())));
  ASSERT_TRUE(reader.ReadString(line));
  // Opened again without Close(): neither the position nor buffered text of the first file may
  // show in the second.
  ASSERT_TRUE(reader.Open(U16((dir / "b").string())));
  EXPECT_EQ(reader.GetPosition(), 0u);
  ASSERT_TRUE(reader.ReadString(line));
  EXPECT_EQ(line, "second");
  reader.Close();
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_FALSE(reader.ReadString(line));
  EXPECT_FALSE(reader.Seek(0, SeekFrom::Begin));
}

TEST(TextReaderErrors, ReadErrorIsToldApartFromTheEnd) {
  // Reading this process's memory at address 0 fails with EIO.
  TextReader reader;
  if (!reader.Open(u"/proc/self/mem")) GTEST_SKIP() << "no /proc/self/mem here";
  std::string line;
  EXPECT_FALSE(reader.ReadString(line));
  // ReadString gives false for an error as it does for the end, so this flag is what tells the two
  // apart.
  EXPECT_TRUE(reader.ReadFailed());
  char block[16];
  EXPECT_EQ(reader.Read(block, sizeof block), 0u);

  TempDir dir;
  WriteFile(dir / "empty", "");
  // The same reader moves on to an empty file: the failure flag must not outlive the file that set
  // it.
  ASSERT_TRUE(reader.Open(U16((dir / "empty").string())));
  EXPECT_FALSE(reader.ReadString(line));
  EXPECT_FALSE(reader.ReadFailed());
}

}  // namespace
