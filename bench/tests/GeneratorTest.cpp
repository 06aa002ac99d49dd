// The benchmark's record file generator: the files it writes must have the
// terminal's format exactly, or the benchmark measures the wrong thing.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bench/Base64.h"
#include "bench/BufferedOutput.h"
#include "bench/RecordGenerator.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// The build puts both programs in one folder.
std::string GeneratorPath() {
  return (fs::path(KorvelConvertPath()).parent_path() / "korvel-generate").string();
}

// Writes a file with the options and returns its bytes as read back from disk. The checks are
// EXPECT, not ASSERT, because ASSERT can only be used in a function returning void.
std::string Generate(const bench::GeneratorOptions& options, const fs::path& path,
                     bench::GeneratorSummary* summary = nullptr) {
  bench::BufferedOutput out(64);  // small, so the buffer refills many times
  EXPECT_TRUE(out.Create(path.string())) << out.Error();
  const bench::GeneratorSummary written = bench::WriteRecordFile(options, out);
  // Must come before ReadFile, or the last bytes would still be in the buffer. The summary taken
  // above already counts them, as BytesWritten includes what is buffered.
  EXPECT_TRUE(out.Close()) << out.Error();
  if (summary != nullptr) *summary = written;
  return ReadFile(path);
}

// Cuts at "\r\n" and drops it; a lone "\n" stays inside its line. The result is never empty: a
// file without a line end gives one element.
std::vector<std::string> SplitLines(const std::string& file) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(file.substr(start, end - start));
  }
  lines.push_back(file.substr(start));  // the closing ")"
  return lines;
}

// Checks the characters only, not where '=' stands; an empty text passes.
bool IsBase64(const std::string& text) {
  return text.find_first_not_of(
             "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=") ==
         std::string::npos;
}

TEST(Base64, EncodesWithStandardPadding) {
  const struct {
    // The lengths cover each remainder modulo 3, and so no, two and one '='. The last case has
    // bytes from 0x80 up, which must not be sign-extended, and reaches '/', the alphabet's last
    // character.
    std::string bytes, text;
  } cases[] = {{"", ""},        {"A", "QQ=="},        {"AB", "QUI="},
               {"ABC", "QUJD"}, {"ABCD", "QUJDRA=="}, {"\xff\xfe\xfd", "//79"}};
  for (const auto& c : cases) {
    // '?' is not in the alphabet, so a position EncodeBase64 leaves unwritten fails the
    // comparison.
    std::string out(bench::Base64Length(c.bytes.size()), '?');
    bench::EncodeBase64(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(),
                        out.data());
    EXPECT_EQ(out, c.text) << c.bytes;
  }
}

TEST(RecordGenerator, WritesTheTerminalFormat) {
  struct Case {
    uint64_t records;
    int months;
    uint64_t num, den;
    size_t photoBytes, lineWidth;
  };
  const Case cases[] = {
      {300, 3, 1, 3, 6144, 76},  // the benchmark's shape, small
      {50, 13, 1, 1, 1, 1},      // every record a photo; a year boundary; one char a line
      {40, 2, 1, 2, 2, 255},     // padding "="; the widest line the converter reads
      {30, 1, 0, 1, 3, 76},      // no photos at all
      {2, 5, 1, 1, 0, 76},       // fewer records than months; empty photo texts
      {20, 2, 1, 1, 573, 255},   // the quote ends a full line: 764 + 1 = 3 * 255
  };
  TempDir dir;
  for (const Case& c : cases) {
    bench::GeneratorOptions options;
    options.records = c.records, options.months = c.months;
    options.photoNumerator = c.num, options.photoDenominator = c.den;
    options.photoBytes = c.photoBytes, options.lineWidth = c.lineWidth;
    ASSERT_EQ(bench::CheckOptions(options), "");
    SCOPED_TRACE(testing::Message()
                 << c.records << " records, width " << c.lineWidth << ", photo " << c.photoBytes);
    bench::GeneratorSummary summary;
    const std::string file = Generate(options, dir / "TIME0001.TXT", &summary);
    EXPECT_EQ(summary.bytes, file.size());
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.back(), ')');

    const std::vector<std::string> lines = SplitLines(file);
    EXPECT_EQ(lines.front(),
              "Return(result=\"success\" total=\"" + std::to_string(c.records) + "\"");
    EXPECT_EQ(lines.back(), ")");
    // Only the length of this text is compared, not its characters.
    const std::string expectedText(bench::Base64Length(c.photoBytes), 'x');
    uint64_t records = 0, photos = 0, expectedPhotos = 0;
    std::string lastTime;
    std::set<std::string> months;
    // Leaves out the first line and the closing ")". The photo branch moves i on as well, over the
    // further lines of its text.
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (line.rfind("time=\"20", 0) == 0) {
        // The text time=" has 6 characters and the time 19, so the substr below stays inside the
        // line.
        ASSERT_GT(line.size(), 25u);
        const std::string time = line.substr(6, 19);
        // Zero-padded fields of fixed width make string order the order of time; the empty
        // lastTime sorts before the first record. Strictly less can be asked because in all these
        // cases a record's slice of its month is longer than a second.
        EXPECT_LT(lastTime, time) << "records oldest first, one a second";
        lastTime = time;
        months.insert(time.substr(0, 7));
        EXPECT_NE(line.find("\" id=\""), std::string::npos);
        EXPECT_NE(line.find("\" name=\""), std::string::npos);
        // records is still the 0-based number of this record here; it must be counted up only
        // afterwards.
        expectedPhotos += bench::HasPhoto(options, records) ? 1 : 0;
        ++records;
        continue;
      }
      ASSERT_EQ(line.rfind("photo=\"", 0), 0u) << line;
      ++photos;
      std::string text = line.substr(7);
      // The key photo=" comes on top of the line width: the generator wraps the text alone.
      EXPECT_LE(line.size(), 7 + c.lineWidth);
      // The quote is no Base64 character, so the first one at a line's end closes the text. One
      // byte at width 1 takes five lines: four characters, then the quote alone.
      while (text.empty() || text.back() != '"') {
        // Stops short of the closing ")", so a photo without its quote fails here instead of
        // reading past the lines.
        ASSERT_LT(++i, lines.size() - 1);
        EXPECT_LE(lines[i].size(), c.lineWidth);
        // Catches an extra blank line after a text that exactly fills its last line, as the
        // 573-byte photos do.
        EXPECT_GT(lines[i].size(), 0u);
        text += lines[i];
      }
      // Without the quote the length must be Base64Length alone; a photo of 0 bytes leaves an
      // empty text.
      text.pop_back();
      EXPECT_EQ(text.size(), expectedText.size());
      EXPECT_EQ(text.size() % 4, 0u);
      EXPECT_TRUE(IsBase64(text));
    }
    EXPECT_EQ(records, c.records);
    EXPECT_EQ(summary.records, c.records);
    EXPECT_EQ(photos, expectedPhotos);
    EXPECT_EQ(summary.photos, photos);
    // With fewer records than months some months stay empty: 2 records over 5 months fall into the
    // third and the fifth, so 2 months are seen.
    EXPECT_EQ(months.size(), std::min<uint64_t>(c.records, c.months));
  }
}

TEST(RecordGenerator, SameOptionsSameBytes) {
  TempDir dir;
  bench::GeneratorOptions options;
  options.records = 100;
  const std::string first = Generate(options, dir / "a");
  EXPECT_EQ(Generate(options, dir / "b"), first);
  // The seed feeds each record's user, second and photo bytes, so another one must change the
  // file.
  options.seed = 2;
  EXPECT_NE(Generate(options, dir / "c"), first);
}

// Exports of one log: a window of records is the same bytes as in the
// whole file, under a first line announcing the window's count.
TEST(RecordGenerator, AWindowHoldsTheWholeFilesRecords) {
  TempDir dir;
  bench::GeneratorOptions options;
  options.records = 90;
  options.months = 2;
  const std::vector<std::string> whole = SplitLines(Generate(options, dir / "whole"));
  // Records 30 to 69. With 90 records over 2 months each month has 45, so the window crosses from
  // the first into the second.
  options.from = 30;
  options.take = 40;
  const std::vector<std::string> part = SplitLines(Generate(options, dir / "part"));
  ASSERT_FALSE(part.empty());
  EXPECT_NE(part[0].find("total=\"40\""), std::string::npos) << part[0];
  // The lines between the first and the closing ")".
  std::string wholeText;
  for (size_t i = 1; i + 1 < whole.size(); ++i) wholeText += whole[i] + "\n";
  std::string partText;
  for (size_t i = 1; i + 1 < part.size(); ++i) partText += part[i] + "\n";
  // One contiguous match shows both the same bytes and the same order. An empty partText would
  // match too, which the count of 40 below rules out.
  EXPECT_NE(wholeText.find(partText), std::string::npos);
  size_t times = 0;
  for (const std::string& line : part) times += line.starts_with("time=") ? 1 : 0;
  EXPECT_EQ(times, 40u);
}

TEST(RecordGenerator, RecordsForSizeComesCloseToTheTarget) {
  TempDir dir;
  // A photo of the default options takes 8416 bytes in the file, about 0.8% of the smaller target,
  // so the 2% allowed below leaves room for a photo more or less and for names of uneven length.
  for (const uint64_t target : {uint64_t{1} << 20, uint64_t{3} << 20}) {
    bench::GeneratorOptions options;
    options.records = bench::RecordsForSize(options, target);
    const double size = static_cast<double>(Generate(options, dir / "f").size());
    EXPECT_NEAR(size / static_cast<double>(target), 1.0, 0.02) << target;
  }
}

TEST(RecordGenerator, RefusesFilesTheConverterWouldNotRead) {
  // Each case changes one field of the accepted defaults, so a refusal comes from that field. For
  // the photo, 98301 bytes make 131068 characters and the quote, within 131071; one byte more
  // makes 131072 and the quote. The share case sets 4 over the default denominator 3.
  const struct {
    const char* what;
    void (*change)(bench::GeneratorOptions&);
    bool accepted;
  } cases[] = {
      {"width 255", [](bench::GeneratorOptions& o) { o.lineWidth = 255; }, true},
      {"width 256", [](bench::GeneratorOptions& o) { o.lineWidth = 256; }, false},
      {"width 0", [](bench::GeneratorOptions& o) { o.lineWidth = 0; }, false},
      {"largest photo", [](bench::GeneratorOptions& o) { o.photoBytes = 98301; }, true},
      {"photo too large", [](bench::GeneratorOptions& o) { o.photoBytes = 98302; }, false},
      {"no months", [](bench::GeneratorOptions& o) { o.months = 0; }, false},
      {"past 2099", [](bench::GeneratorOptions& o) { o.months = bench::kMaxMonths + 1; }, false},
      {"up to 2099", [](bench::GeneratorOptions& o) { o.months = bench::kMaxMonths; }, true},
      {"no records", [](bench::GeneratorOptions& o) { o.records = 0; }, false},
      {"more than an int", [](bench::GeneratorOptions& o) { o.records = 1ull << 31; }, false},
      {"share above 1", [](bench::GeneratorOptions& o) { o.photoNumerator = 4; }, false},
  };
  for (const auto& c : cases) {
    bench::GeneratorOptions options;
    c.change(options);
    EXPECT_EQ(bench::CheckOptions(options).empty(), c.accepted) << c.what;
  }
}

// The generated file converts, and every photo becomes a file.
TEST(KorvelGenerate, WritesAFileTheConverterConverts) {
  TempDir dir;
  const fs::path record = dir / "TIME0001.TXT";
  // 0.5 is read as 500000/1000000, which gives every second record a photo: 60 of 120.
  const ProcessResult gen =
      RunProcess({GeneratorPath(), "-o", record.string(), "--records", "120", "--months", "4",
                  "--photo-share", "0.5", "--photo-bytes", "100", "--line-width", "64"});
  // The later steps need the file; file_size would throw if it were missing.
  ASSERT_EQ(gen.status, 0) << gen.err;
  EXPECT_EQ(gen.out,
            "records=120 photos=60 bytes=" + std::to_string(fs::file_size(record)) + " months=4\n");

  const ProcessResult run =
      RunProcess({KorvelConvertPath(), "--lang=en", "--yes", record.string(), dir.str()});
  ASSERT_EQ(run.status, 0) << run.err;
  int months = 0, photos = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dir / "TIME0001")) {
    if (entry.path().extension() == ".jpg") {
      ++photos;
      // 100 bytes encode to 136 characters, 34 groups of four, hence 34 * 3 bytes.
      EXPECT_EQ(fs::file_size(entry.path()), 102u);  // three bytes for every four characters
    } else if (entry.is_directory() && entry.path().filename() != "Photo") {
      ++months;
      EXPECT_TRUE(fs::exists(entry.path() / (entry.path().filename().string() + ".txt")));
    }
  }
  EXPECT_EQ(months, 4);
  EXPECT_EQ(photos, 60);
}

TEST(KorvelGenerate, UsageErrorsExitWith2) {
  TempDir dir;
  const std::string out = (dir / "TIME0001.TXT").string();
  // The refusals come from different places: "half" and "12X" from the parsing functions, --size
  // together with --records from CLI11, and 3/2 and width 300 from CheckOptions. All must end in
  // the same status.
  const std::vector<std::vector<std::string>> cases = {
      {"--photo-share", "3/2"},           {"--photo-share", "half"}, {"--size", "12X"},
      {"--size", "1M", "--records", "5"}, {"--line-width", "300"},
  };
  for (const auto& args : cases) {
    std::vector<std::string> argv = {GeneratorPath(), "-o", out};
    argv.insert(argv.end(), args.begin(), args.end());
    const ProcessResult run = RunProcess(argv);
    EXPECT_EQ(run.status, 2) << args[0] << " " << args[1];
    EXPECT_FALSE(run.err.empty());
  }
}

TEST(KorvelGenerate, ReportsAFileItCannotWrite) {
  // /dev/full can be opened, but writing to it fails as on a full disk, so this tests the error
  // reported at Close rather than the one from Create.
  const ProcessResult run = RunProcess({GeneratorPath(), "-o", "/dev/full", "--records", "10"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("/dev/full"), std::string::npos);
}

}  // namespace

namespace {

// With --distinct-ids every record is a person of its own: the ids are 1
// to the number of records, each once, whatever that number.
TEST(RecordGenerator, DistinctIdsGiveEachRecordItsOwnPerson) {
  TempDir dir;
  // DistinctUser scrambles within the next power of two and walks on past values outside the
  // range. 1025 is the hard case: it works in 2048 values, of which 1023 must be skipped. With 1
  // record it works in two values and must still end at 0.
  for (const uint64_t records : {1ULL, 2ULL, 3ULL, 1000ULL, 1025ULL}) {
    bench::GeneratorOptions options;
    options.records = records;
    options.months = 2;
    options.distinctIds = true;
    const std::string file = Generate(options, dir / "TIME0001.TXT");
    std::set<std::string> ids;
    std::vector<std::string> inOrder;
    for (const std::string& line : SplitLines(file)) {
      const size_t at = line.find(" id=\"");
      // Skips the first line, the photo lines and the closing ")".
      if (line.rfind("time=", 0) != 0 || at == std::string::npos) continue;
      // The text before the id's digits is 5 characters long; the id runs to the next quote.
      const std::string id = line.substr(at + 5, line.find('"', at + 5) - at - 5);
      ids.insert(id);
      inOrder.push_back(id);
    }
    ASSERT_EQ(inOrder.size(), records);
    // A repeated id would make the set smaller than the list; the loop below then shows that the
    // ids are exactly 1 to records.
    EXPECT_EQ(ids.size(), records);
    for (uint64_t id = 1; id <= records; ++id) EXPECT_TRUE(ids.contains(std::to_string(id))) << id;
  }
}

}  // namespace
