/*
 * Keeps one temporary folder per process, created on the first Get and deleted at static
 * destruction; Clear empties it between uses, and ListTree gives a comparable listing.
 */
#include "support/Scratch.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

#include "support/FuzzCheck.h"

namespace fuzzing {

Scratch& Scratch::Get() {
  static Scratch scratch;
  return scratch;
}

Scratch::Scratch() {
  std::error_code error;
  std::filesystem::path base = "/dev/shm";
  if (!std::filesystem::is_directory(base, error) || access(base.c_str(), W_OK) != 0) {
    base = std::filesystem::temp_directory_path();
  }
  std::string pattern = (base / "korvel-fuzz-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern then holds the real name.
  FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
  path_ = pattern;
}

Scratch::~Scratch() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void Scratch::Clear() const {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    std::filesystem::remove_all(entry.path(), error);
    // A leftover file could otherwise affect the next input.
    FUZZ_CHECK(!error);
  }
}

std::vector<std::string> ListTree(const std::filesystem::path& root) {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    paths.push_back(entry.path().lexically_relative(root).string());
  }
  // Directory iteration order is unspecified, so sorting makes lists comparable.
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace fuzzing
