// A folder of the fuzzing process for the files of one input, in memory
// (/dev/shm) where there is one, removed when the process ends.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempDir.h"

namespace fuzzing {

class Scratch {
 public:
  // The one folder of this process, made on first use.
  static Scratch& Get();

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Removes everything inside, the folder itself stays.
  void Clear() const;

  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

 private:
  Scratch();
  ~Scratch();
  std::filesystem::path path_;
};

// Whole files: the tests' own helpers.
using testing_support::ReadFile;
using testing_support::WriteFile;
// Paths of all files and folders under root, relative to it, sorted.
std::vector<std::string> ListTree(const std::filesystem::path& root);
inline std::u16string U16(const std::filesystem::path& path) {
  return testing_support::U16(path.string());
}

}  // namespace fuzzing
