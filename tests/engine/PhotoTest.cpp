// Photo texts gathered from the record file and decoded into JPEG files.
#include <gtest/gtest.h>

#include "engine/Photo.h"
#include "platform/TextReader.h"
#include "support/AccessJob.h"
#include "support/RecordFiles.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

std::string Decode(const std::string& text) {
  std::string out(text.size(), '\0');
  if (!DecodePhotoText(text.data(), text.size(), reinterpret_cast<unsigned char*>(out.data()))) {
    return "<refused>";
  }
  return out.substr(0, text.size() / 4 * 3);
}

TEST(PhotoDecoding, EveryGroupOfFourGivesThreeBytes) {
  struct Case {
    std::string text;
    std::string bytes;
  };
  const Case cases[] = {
      {"", ""},
      {"QQ==", std::string("A\0\0", 3)},
      {"QUI=", std::string("AB\0", 3)},
      {"QUJD", "ABC"},
      {"////", "\xFF\xFF\xFF"},
      {"+/+/", "\xFB\xFF\xBF"},
      {"==QU", std::string("\0\x04\x14", 3)},  // '=' counts 0 wherever it stands
      {"QUJ", "<refused>"},
      {"QUJDQ", "<refused>"},
      {"QU*D", "<refused>"},
      {"QU D", "<refused>"},
      {"QU\"D", "<refused>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.text), c.bytes) << c.text;
}

TEST(PhotoDecoding, InPlaceGivesTheSameBytes) {
  std::string text = "QUJDREVGR0hJ";
  std::string expected = Decode(text);
  ASSERT_TRUE(
      DecodePhotoText(text.data(), text.size(), reinterpret_cast<unsigned char*>(text.data())));
  EXPECT_EQ(text.substr(0, 9), expected);
  EXPECT_EQ(expected, "ABCDEFGHI");
}

std::string PhotoOf(const std::string& file, JobResult* result,
                    std::vector<std::string>* boxes = nullptr) {
  AccessJob fixture(file);
  ScriptedJob job;
  *result = fixture.Run(job);
  if (boxes) *boxes = job.Boxes();
  const fs::path photo = fixture.jobFolder / "201305" / "Photo" / "20130521143000.jpg";
  return fs::exists(photo) ? ReadFile(photo) : "<none>";
}

const std::string kFirst = "Return(result=\"success\" total=\"1\"\r\n";
const std::string kTime = "time=\"2013-05-21 14:30:00\" id=\"1\" name=\"A\"\r\n";

TEST(PhotoExtraction, OneLineManyLinesAndLongLines) {
  std::string groups;
  for (int i = 0; i < 75; ++i) groups += "QUJD";
  struct Case {
    const char* what;
    std::string photoLines;
    std::string bytes;
  };
  std::string abc64;
  for (int i = 0; i < 64; ++i) abc64 += "ABC";
  const Case cases[] = {
      {"one line", "photo=\"QUJD\"\r\n", "ABC"},
      {"many lines", "photo=\"QU\r\nJD\r\nQQ\r\n==\"\r\n", std::string("ABCA\0\0", 6)},
      {"empty text", "photo=\"\"\r\n", ""},
      {"lf line ends", "photo=\"QUJD\nQUJD\"\n", "ABCABC"},
      // Only the first 255 characters of a line count: 63 groups and "QUJ",
      // then "D" from the next line.
      {"line over 255", "photo=\"" + groups + "\r\nD\"\r\n", abc64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JobResult result = JobResult::Failed;
    EXPECT_EQ(PhotoOf(kFirst + kTime + c.photoLines + ")", &result), c.bytes);
    EXPECT_EQ(result, JobResult::Completed);
  }
}

TEST(PhotoExtraction, BadPhotoTextsFailWithoutAFile) {
  struct Case {
    const char* what;
    std::string photoLines;
    int message;
  };
  const Case cases[] = {
      {"length 4k+1", "photo=\"QUJDQ\"\r\n", 24},
      {"length 4k+2", "photo=\"QUJDQU\"\r\n", 24},
      {"length 4k+3", "photo=\"QUJDQUJ\"\r\n", 24},
      {"stray character", "photo=\"QU-D\"\r\n", 24},
      {"quote inside", "photo=\"QU\"DQUJ\"\r\n", 24},
      {"too long for the buffer",
       "photo=\"" +
           [] {
             std::string lines;
             for (int i = 0; i < 600; ++i) lines += std::string(252, 'A') + "\r\n";
             return lines;
           }() +
           "\"\r\n",
       24},
      {"no closing quote", "photo=\"QUJD\r\nQUJD\r\n", 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JobResult result = JobResult::Failed;
    std::vector<std::string> boxes;
    EXPECT_EQ(PhotoOf(kFirst + kTime + c.photoLines + ")", &result, &boxes), "<none>");
    EXPECT_EQ(result, JobResult::Failed);
    EXPECT_EQ(boxes, (std::vector<std::string>{"box " + std::to_string(c.message) + " error"}));
  }
}

// The photo text with its closing quote may fill the work buffer of 131072
// bytes but for the terminator. The number is written down here rather than
// taken from the engine, so that a limit moved by one is found. Through a
// whole job the limit shows only in a file that ends before the quote: a
// text refused for its length is refused (24) for its length not being a
// multiple of four as well.
TEST(PhotoGathering, TextWithItsQuoteHoldsAtMost131071Characters) {
  constexpr size_t kLimit = 131071;
  struct Case {
    size_t characters;  // gathered, the closing quote included when there is one
    bool quoted;
    PhotoText outcome;
  };
  constexpr PhotoText kGathered = PhotoText::Gathered;
  constexpr PhotoText kUnreadable = PhotoText::Unreadable;  // refused with 13
  constexpr PhotoText kTooLong = PhotoText::TooLong;        // refused with 24
  const Case cases[] = {
      {kLimit - 1, true, kGathered},    {kLimit, true, kGathered},    {kLimit + 1, true, kTooLong},
      {kLimit - 1, false, kUnreadable}, {kLimit, false, kUnreadable}, {kLimit + 1, false, kTooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.characters) + (c.quoted ? " with the quote" : " without"));
    // Lines of 200 characters, each counting whole; the last holds the quote.
    std::string text(c.characters, 'A');
    if (c.quoted) text.back() = '"';
    std::string lines;
    for (size_t at = 0; at < text.size(); at += 200) lines += text.substr(at, 200) + "\r\n";
    TempDir dir;
    WriteFile(dir / "TIME0001.TXT", lines);
    platform::TextReader reader;
    ASSERT_TRUE(reader.Open(U16((dir / "TIME0001.TXT").string())));
    std::vector<char> gathered(kLimit + 1, '\0');
    size_t length = 0;
    const PhotoText outcome = GatherPhotoText(reader, gathered.data(), length);
    EXPECT_EQ(outcome, c.outcome);
    if (c.outcome != kGathered) {
      EXPECT_EQ(RefusalMessage(outcome), c.outcome == kTooLong ? 24 : 13);
    } else {
      EXPECT_EQ(length, c.characters - 1);
      EXPECT_EQ(std::string(gathered.data(), length), text.substr(0, length));
    }
  }
}

TEST(PhotoExtraction, TwoRecordsOfTheSameSecondGetAFileEach) {
  AccessJob fixture(AccessFile(
      {{"2013-05-21 14:30:00", "1", "A", "QUJD"}, {"2013-05-21 14:30:00", "2", "B", "QUJD"}}));
  ScriptedJob job;
  ASSERT_EQ(fixture.Run(job), JobResult::Completed);
  EXPECT_EQ(ReadFile(fixture.jobFolder / "201305" / "Photo" / "20130521143000.jpg"), "ABC");
  EXPECT_EQ(ReadFile(fixture.jobFolder / "201305" / "Photo" / "20130521143000-2.jpg"), "ABC");
}

}  // namespace
