/*
 * Makes a uniquely named folder for a test and deletes it with its contents, and reads and writes
 * whole fixture files as raw bytes. The constructor keeps a path only after creating that folder
 * itself, so the destructor never deletes one that was there before. The constructor and the file
 * helpers report failure by throwing, while the destructor ignores errors.
 */
#include "support/TempDir.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/Utf.h"

namespace testing_support {

TempDir::TempDir() {
  // A random name, taken only if the folder did not exist: as mkdtemp, on
  // every system.
  std::random_device random;
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "korvel-test-%08x", static_cast<unsigned>(random()));
    std::error_code error;
    // The result is false both for a name already taken and for a real error, so either one leads
    // to another random name, and 100 misses in a row to the exception.
    if (std::filesystem::create_directory(base / name, error)) {
      std::filesystem::permissions(base / name, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::replace, error);
      path_ = base / name;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests may leave read-only folders behind; make them writable to remove them.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // The iterator enters a subfolder when it is incremented, so access has to be added here,
    // before that step.
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

std::u16string TempDir::u16() const { return platform::FromUtf8(path_.string()); }

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write fixture " + path.string());
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream content;
  // For an empty file this inserts nothing and sets the failbit of content, but str() still
  // returns an empty string.
  content << in.rdbuf();
  return content.str();
}

std::u16string U16(const std::string& utf8) { return platform::FromUtf8(utf8); }

}  // namespace testing_support
