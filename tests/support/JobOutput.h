// An access record file with many photos whose bytes the test knows, and the
// files a conversion of it leaves, for the tests that run several
// conversions at once or kill them partway.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/Base64.h"
#include "support/RecordFiles.h"
#include "support/TempDir.h"

namespace testing_support {

// The photos here are whole groups of three bytes, on which the converter's
// decoding and the standard one agree.
inline std::string Base64(const std::string& bytes) {
  std::string text(bench::Base64Length(bytes.size()), '\0');
  bench::EncodeBase64(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      text.data());
  return text;
}

struct PhotoJob {
  std::string records;                        // the record file's bytes
  std::map<std::string, std::string> photos;  // path in the job folder -> its bytes
  std::vector<std::string> reports;           // path in the job folder of each month's report
  // Every photo and report in the order the job writes them: newest month
  // first, in a month its records newest first, then its report.
  std::vector<std::string> order;
};

// months months of 2014 from January, perMonth records each, two of every
// three with a photo of a few kilobytes of random bytes.
inline PhotoJob MakePhotoJob(int months, int perMonth, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<AccessRecord> records;
  PhotoJob job;
  auto two = [](int value) { return (value < 10 ? "0" : "") + std::to_string(value); };
  for (int month = 1; month <= months; ++month) {
    const std::string folder = "2014" + two(month);
    std::vector<std::string> photosOfMonth;
    for (int r = 0; r < perMonth; ++r) {
      AccessRecord record;
      record.time = "2014-" + two(month) + "-" + two(r % 28 + 1) + " " + two(8 + r / 28) + ":" +
                    two(r % 60) + ":" + two(month);
      record.id = std::to_string(month * 1000 + r);
      record.name = "User" + std::to_string(r);
      if (r % 3 != 0) {
        std::string bytes(3 * (1000 + random() % 700), '\0');
        for (char& byte : bytes) byte = static_cast<char>(random());
        record.photo = Base64(bytes);
        const std::string name = "2014" + two(month) + two(r % 28 + 1) + two(8 + r / 28) +
                                 two(r % 60) + two(month) + ".jpg";
        const std::string path = folder + "/Photo/" + name;
        job.photos[path] = bytes;
        photosOfMonth.push_back(path);
      }
      records.push_back(record);
    }
    // Within a month the job goes newest first; the names sort by time.
    std::sort(photosOfMonth.rbegin(), photosOfMonth.rend());
    std::vector<std::string> written = photosOfMonth;
    written.push_back(folder + "/" + folder + ".txt");
    job.reports.push_back(written.back());
    job.order.insert(job.order.begin(), written.begin(), written.end());
  }
  job.records = AccessFile(records);
  return job;
}

// A name the writers give a file until it is complete: ".NAME.N-M.partial".
inline bool IsTemporaryName(const std::string& name) {
  const std::string suffix = ".partial";
  return name.size() > suffix.size() + 1 && name[0] == '.' &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Every file under root by its relative path, with its bytes; folders with
// a trailing '/' and no bytes.
inline std::map<std::string, std::string> ReadTree(const std::filesystem::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string path = entry.path().lexically_relative(root).generic_string();
    if (entry.is_directory()) {
      tree[path + "/"] = "";
    } else {
      tree[path] = ReadFile(entry.path());
    }
  }
  return tree;
}

}  // namespace testing_support
