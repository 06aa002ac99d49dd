// One to four small access record files, built from the input out of a few
// times, people and photos (some dates invalid, photos wrapped at several
// widths, CR LF or LF), converted as one job. The tree must equal the
// conversion of a single file holding the records a model of the merge
// keeps: each record, by its time line and photo text, as often as the file
// holding it most often, in the order of the files. Every other input also
// forces every hash to collide, so only the byte comparison tells records
// apart.
#include <map>
#include <tuple>

#include "engine/RecordMerge.h"
#include "support/FuzzCheck.h"
#include "support/JobChecks.h"
#include "support/JobOutput.h"
#include "support/RecordFiles.h"
#include "support/Scratch.h"

using namespace fuzzing;
using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// The input read as a series of choices; zeros once it runs out.
class Choices {
 public:
  Choices(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  unsigned Next(unsigned count) {
    if (size_ == 0) return 0;
    --size_;
    return *data_++ % count;
  }

 private:
  const uint8_t* data_;
  size_t size_;
};

const char* const kTimes[] = {"2015-03-01 09:00:00", "2015-03-01 10:00:00", "2015-04-02 08:30:00",
                              "2015-04-02 08:30:01", "2015-02-30 09:00:00"};  // the last is no date
constexpr unsigned kValidTimes = 4;
const char* const kPeople[][2] = {{"1", "Ann"}, {"2", "Ben"}};
const char* const kPhotos[] = {"", "QUJD", "QUJE", "QUJDQUJEQUJD"};
constexpr size_t kWidths[] = {3, 5, 76};

struct File {
  std::vector<AccessRecord> records;
  std::string eol;
};

// What makes two records the same: time line and photo text.
using Identity = std::tuple<std::string, std::string, std::string, std::string>;

Identity IdentityOf(const AccessRecord& record) {
  return {record.time, record.id, record.name, record.photo};
}

bool IsValid(const AccessRecord& record) { return record.time != kTimes[kValidTimes]; }

// The single file's records: a multiset union in the files' order.
std::vector<AccessRecord> UnionModel(const std::vector<File>& files) {
  std::map<Identity, int> kept;
  std::vector<AccessRecord> records;
  for (const File& file : files) {
    std::map<Identity, int> inFile;
    for (const AccessRecord& record : file.records) {
      if (!IsValid(record)) continue;
      const Identity identity = IdentityOf(record);
      if (++inFile[identity] <= kept[identity]) continue;
      kept[identity] = inFile[identity];
      records.push_back(record);
    }
  }
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Choices choose(data, size);
  const bool colliding = choose.Next(2) == 1;
  std::vector<File> files(1 + choose.Next(4));
  for (File& file : files) {
    file.eol = choose.Next(2) == 0 ? "\r\n" : "\n";
    // At least one record: a file that announces none is refused.
    const unsigned count = 1 + choose.Next(6);
    for (unsigned i = 0; i < count; ++i) {
      const auto* person = kPeople[choose.Next(2)];
      AccessRecord record{kTimes[choose.Next(5)], person[0], person[1], kPhotos[choose.Next(4)]};
      record.photoLineWidth = kWidths[choose.Next(3)];
      file.records.push_back(record);
    }
  }

  const Scratch& scratch = Scratch::Get();
  scratch.Clear();
  std::vector<std::u16string> paths;
  for (size_t i = 0; i < files.size(); ++i) {
    const fs::path folder = scratch / "in" / std::to_string(i);
    fs::create_directories(folder);
    const fs::path path = folder / ("TIME000" + std::to_string(i + 1) + ".TXT");
    WriteFile(path, AccessFile(files[i].records, -1, files[i].eol));
    paths.push_back(U16(path));
  }
  fs::create_directories(scratch / "merged");
  fs::create_directories(scratch / "single");

  static ScriptedJob merged;
  RecordMerge::SetHashForTesting(colliding ? [](uint64_t) { return uint64_t{7}; } : nullptr);
  const JobResult result = merged.Run(paths, U16(scratch / "merged"));
  RecordMerge::SetHashForTesting(nullptr);
  CheckEvents(merged);
  FUZZ_CHECK(result == JobResult::Completed);
  const std::string folder =
      files.size() == 1 ? "TIME0001" : "TIME0001-TIME000" + std::to_string(files.size());
  const auto mergedTree = ReadTree(scratch / "merged" / folder);

  const std::vector<AccessRecord> both = UnionModel(files);
  if (both.empty()) {
    // No valid record anywhere: an empty job folder, as for one such file.
    FUZZ_CHECK(mergedTree.empty());
    return 0;
  }
  WriteFile(scratch / "in" / "TIME0009.TXT", AccessFile(both));
  static ScriptedJob single;
  FUZZ_CHECK(single.Run(U16(scratch / "in" / "TIME0009.TXT"), U16(scratch / "single")) ==
             JobResult::Completed);
  FUZZ_CHECK(mergedTree == ReadTree(scratch / "single" / "TIME0009"));
  return 0;
}
