// No line is held whole: korvel-convert, its address space limited to far
// less than a line needs, converts files whose lines are hundreds of
// megabytes long into the same tree as the same files with short lines
// (only a photo line's first 255 characters and the characters after each
// key count). The limit holds only without a sanitizer, whose shadow memory
// alone takes more address space than the limit allows.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/JobOutput.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Lines of 600 MB under a limit of 900 MB: holding one whole would not fit
// beside the program.
constexpr size_t kLongLine = size_t{600} << 20;
constexpr const char* kAddressSpaceLimit = "--as=900000000";

// Writes the parts to path, each filler part as that many Base64 letters.
struct Part {
  std::string text;
  size_t filler = 0;
};
void WriteParts(const fs::path& path, const std::vector<Part>& parts) {
  std::ofstream out(path, std::ios::binary);
  const std::string chunk(size_t{1} << 20, 'A');
  for (const Part& part : parts) {
    out << part.text;
    for (size_t left = part.filler; left > 0;) {
      const size_t n = std::min(left, chunk.size());
      out.write(chunk.data(), static_cast<std::streamsize>(n));
      left -= n;
    }
  }
  ASSERT_TRUE(out.good());
}

// A long first line, a time line with a long attribute after its values,
// and a photo line with no closing quote: its photo is the line's first 255
// characters and the "Q" of the next, 256 characters.
void WriteAccessFile(const fs::path& path, size_t filler) {
  WriteParts(path,
             {{"Return(result=\"success\" total=\"2\" note=\"", filler},
              {"\"\r\ntime=\"2013-05-21 14:30:00\" id=\"1001\" name=\"Sato\" note=\"", filler},
              {"\" status=\"0\"\r\ntime=\"2013-05-20 09:15:00\" id=\"1002\" name=\"Suzuki\""
               " status=\"0\"\r\nphoto=\"",
               filler},
              {"\r\nQ\"\r\n)", 0}});
}

// A user line whose check type comes after a long attribute.
void WriteUserFile(const fs::path& path, size_t filler) {
  WriteParts(path, {{"Return(result=\"success\" id=\"42\" name=\"Sato\" note=\"", filler},
                    {"\" check_type=\"face\"\r\n)", 0}});
}

ProcessResult ConvertLimited(const std::vector<fs::path>& files, const fs::path& save) {
  std::vector<std::string> argv = {"prlimit",           kAddressSpaceLimit, "--",
                                   KorvelConvertPath(), "--lang=en",        "--yes"};
  for (const fs::path& file : files) argv.push_back(file.string());
  argv.push_back(save.string());
  return RunProcess(argv, {"LC_ALL=", "LANG=C", "LANGUAGE="});
}

TEST(LongLines, ConvertUnderAnAddressSpaceLimitAsShortOnesDo) {
  if (kSanitized) GTEST_SKIP() << "a sanitizer's shadow memory exceeds the address-space limit";
  TempDir dir;
  for (const char* folder : {"long", "short", "long-out", "short-out"}) {
    fs::create_directory(dir / folder);
  }
  WriteAccessFile(dir / "long" / "TIME0001.TXT", kLongLine);
  WriteAccessFile(dir / "short" / "TIME0001.TXT", 300);
  WriteUserFile(dir / "long" / "USER0001.TXT", kLongLine);
  WriteUserFile(dir / "short" / "USER0001.TXT", 300);

  struct Job {
    const char* what;
    std::vector<std::string> files;
    const char* folder;
    const char* completion;
  };
  const Job jobs[] = {
      {"records", {"TIME0001.TXT"}, "TIME0001", "Record data conversion was completed.\n"},
      // Every record a repeat, confirmed by comparing both long records.
      {"one file twice",
       {"TIME0001.TXT", "TIME0001.TXT"},
       "TIME0001-x2",
       "Record data conversion was completed.\n"},
      {"users", {"USER0001.TXT"}, "USER0001", "User data conversion was completed.\n"},
  };
  for (const Job& job : jobs) {
    SCOPED_TRACE(job.what);
    std::map<std::string, std::string> trees[2];
    for (const int size : {0, 1}) {
      const fs::path input = dir / (size == 0 ? "long" : "short");
      const fs::path save = dir / (size == 0 ? "long-out" : "short-out");
      std::vector<fs::path> files;
      for (const std::string& file : job.files) files.push_back(input / file);
      const ProcessResult run = ConvertLimited(files, save);
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, job.completion);
      EXPECT_EQ(run.err, "");
      trees[size] = ReadTree(save / job.folder);
    }
    EXPECT_TRUE(trees[0] == trees[1]) << "the trees differ";
  }
  // The photo as its text's first characters give it: 63 groups "AAAA" and "AAAQ".
  const std::string photo =
      ReadFile(dir / "long-out" / "TIME0001" / "201305" / "Photo" / "20130520091500.jpg");
  EXPECT_EQ(photo, std::string(191, '\0') + '\x10');
}

}  // namespace
