// Writes the seed corpora of the fuzz targets into <folder>/<target>/: small
// valid files of each kind, and the near misses the checks are about.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/RecordFiles.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// The folder is created on demand, so the corpus path need not exist. A second call with the same
// target and number replaces the earlier seed, so callers keep numbers apart within a target.
// Binary mode matters because the seeds hold CR LF, bare LF and 0x1A bytes that text mode could
// change on some platforms.
void Write(const fs::path& folder, const std::string& target, int number,
           const std::string& bytes) {
  fs::create_directories(folder / target);
  std::ofstream out(folder / target / ("seed-" + std::to_string(number)),
                    std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Its 68 characters are 17 whole groups of four, so by the rule of DecodeModel it stands without
// padding and gives 51 bytes.
const std::string kJpegText =
    "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8U";

std::vector<std::string> AccessFiles() {
  // Three different months, listed newest first, with ids of 1, 2, 3 and 17 characters and one
  // name of 27 characters.
  const std::vector<AccessRecord> months = {
      {"2013-05-21 14:30:00", "1", "Sato", kJpegText},
      {"2013-05-20 09:00:00", "22", "Suzuki Ichiro"},
      {"2013-04-02 08:00:00", "333", "Takahashi", "QUJD", 2},
      {"2012-03-01 00:00:00", "12345678901234567", "A name longer than eighteen"},
  };
  // The cases vary line ends, announced totals and dates: month 13 is invalid, while 2016-02-29
  // exists because 2016 is a leap year. A total of -1 makes ScanModel refuse with error 22.
  return {
      AccessFile(months),
      AccessFile(months, -1, "\n"),
      AccessFile(months, 6),  // more announced than valid: the count question
      AccessFile({{"2013-05-21 14:30:00", "1", "A"}}),
      AccessFile(
          {{"2013-13-21 14:30:00", "1", "bad month"}, {"2013-05-21 14:30:00", "2", "B", "QQ=="}}),
      AccessFile({{"2000-01-01 00:00:00", "1", "first"}, {"2099-12-31 23:59:59", "2", "last"}}),
      AccessFile({{"2016-02-29 12:00:00", "1", "leap", "QUJDREVG"}}),
      AccessFile({}, 0),
      "Return(result=\"success\" total=\"-1\"\r\n)",
      "Return(result=\"success\" total=\"2\"\r\ntime=\"2013-05-21 14:30:00\" id=\"1\"\r\n\x1A"
      "time=\"2013-05-22 14:30:00\" id=\"2\"\r\n)",
      "Return(result=\"success\" total=\"2\"\r\ntime=\"2013-05-21 14:30:00\" id=\"1\"\r\n"
      "photo=\"QU\r\nJD\r\n\0\"\r\n)",
  };
}

std::vector<std::string> UserFiles() {
  // The line breaks and the closing parenthesis are added by hand here, so the first file uses CR
  // LF and the second a bare LF.
  return {
      UserLine("1", "Sato", "face") + "\r\n" + UserLine("2", "Suzuki", "num&face") + "\r\n" +
          UserLine("3", "Takahashi", "card&photo") + "\r\n" + UserLine("4", "Tanaka", "card&face") +
          "\r\n" + UserLine("5", "Ito", "card") + "\r\n" + UserLine("6", "Watanabe", "") + "\r\n)",
      UserLine("12345678901234567", "A name longer than eighteen", "face") + "\n)",
      "",
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-seeds FOLDER\n");
    return 2;
  }
  const fs::path folder = argv[1];
  // The counter runs on from the access files into the user files. Restarting it would make user
  // seeds overwrite access seeds under "job": 11 access files take 0 to 10, so user files start at
  // 11.
  int n = 0;
  for (const std::string& file : AccessFiles()) {
    Write(folder, "job", n, file);
    Write(folder, "job_shipped", n, file);
    Write(folder, "views", n, file);
    Write(folder, "record_index", n, file);
    // One zero byte goes before the file. It is built by count because a literal "\0" converted to
    // std::string would end at once and add nothing.
    Write(folder, "text_reader", n, std::string(1, '\0') + file);
    // A second series for the same target: the offset of 100 keeps it clear of the first as long
    // as there are at most 100 access files.
    Write(folder, "text_reader", 100 + n,
          std::string("\x10", 1) + Repeat("\x01\x02\x03\x00", 4) + file);
    ++n;
  }
  for (const std::string& file : UserFiles()) {
    Write(folder, "job", n, file);
    Write(folder, "job_shipped", n, file);
    ++n;
  }
  // Values that a spreadsheet could take for a formula or a page for markup,
  // and two persons on one day.
  Write(folder, "views", 100,
        AccessFile({{"2013-05-21 14:30:00", "=1+1", "<script>alert(1)</script>", "QUJD"},
                    {"2013-05-21 09:00:00", "-2", "@a,b;c"},
                    {"2013-05-21 18:00:00", "=1+1", "+x' onload='y"},
                    {"2013-05-22 08:00:00", "007", "\x82\xA0\x81\x7F\xFF"}}));
  // Number 200 stays above both text_reader series written in the loop.
  Write(folder, "text_reader", 200,
        std::string("\x00", 1) + "a\r\nb\rc\n\r\n\x00z\nd\0e\r\n\x1A" + "after");

  // Followed through ExtractModel from position 0, the 280-character line is cut to 255, then the
  // next line adds D and the quote. Dropping the quote leaves 256 characters, a multiple of four,
  // so the text is accepted. The star is outside the alphabet and gives error 24; the text without
  // a closing quote runs out of lines and gives error 13.
  const std::string photoLines[] = {
      "photo=\"QUJD\"\r\n",
      "photo=\"\"\r\n",
      "photo=\"" + kJpegText + "\r\n" + kJpegText + "==\"\r\n",
      "photo=\"QU\r\nJD\r\nQQ\r\n==\"\r\ntime=\"2013-05-21\"",
      "photo=\"" + Repeat("QUJD", 70) + "\r\nD\"\r\n",  // a line over 255 characters
      "photo=\"QUJ*\"\r\n",
      "photo=\"QUJD\r\n",  // no closing quote
      // Just under and just over the photo buffer: 514 lines of 255 plus the rest.
      "photo=\"" + Repeat(std::string(255, 'A') + "\r\n", 514) + std::string(61, 'A') + "\"\r\n",
      "photo=\"" + Repeat(std::string(255, 'A') + "\r\n", 514) + std::string(62, 'A') + "\"\r\n",
  };
  // Numbering can restart for each group from here on, since each one has a target folder of its
  // own.
  n = 0;
  for (const std::string& text : photoLines) Write(folder, "photo", n++, text);

  // In the second line a plain search for id=" first hits the tail of cardid=", before the real
  // id. The third line ends inside a value, with no closing quote to find.
  const std::string lines[] = {
      "time=\"2013-05-21 14:30:00\" id=\"42\" name=\"Sato\" status=\"0\"",
      "time=\"2013-05-21 14:30:00\" cardid=\"7\" id=\"12345678901234567\" name=\"\"",
      "Return(result=\"success\" id=\"1\" name=\"ends inside",
  };
  n = 0;
  for (const std::string& line : lines) Write(folder, "attr_value", n++, "\x0F\x04id=\"" + line);

  // The merge target reads its input as choices: collisions, files,
  // records and their times, people, photos and widths.
  const std::string choices[] = {
      std::string("\x00\x01\x00\x02\x00\x00\x01\x02\x01\x01\x01\x02\x00\x00\x01\x00", 16),
      std::string("\x01\x03\x01\x05\x02\x00\x03\x00\x04\x01\x02\x01\x00\x05\x03\x01\x00\x03"
                  "\x01\x01\x02\x02\x00\x01\x03\x00\x02\x00\x01\x01",
                  30),
  };
  n = 0;
  for (const std::string& choice : choices) Write(folder, "merge", n++, choice);

  // The second text holds sequences that UTF-8 forbids: a lead byte without its continuation, an
  // overlong form, a surrogate and a value past U+10FFFF. The third has zero bytes, hence its
  // explicit length of 11.
  const std::string texts[] = {
      "\x40Sato 佐藤 Müller ｶﾀｶﾅ ① ∑ 𠮷 \xEF\xBF\xBD",
      "\x07\xC3\x28\xE0\x80\x80\xED\xA0\x80\xF4\x90\x80\x80 broken",
      std::string("\x11\x00\xD8\x41\x00\x00\xDC\x34\x12\xFF\x00", 11),
  };
  n = 0;
  for (const std::string& text : texts) Write(folder, "ansi_utf", n++, text);
  return 0;
}
