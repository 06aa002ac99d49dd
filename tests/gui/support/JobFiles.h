// Record files and folders for the GUI tests' jobs, made in a fresh
// temporary folder per test.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/RecordFiles.h"
#include "support/TempDir.h"

namespace gui_test {

class JobFiles {
 public:
  JobFiles();

  std::string InputFolder() const { return (dir_.path() / "in").string(); }
  // Writes name into the input folder and returns its full path.
  std::string Input(const std::string& name, const std::string& content);
  // The save folder (it exists), and the same text with a trailing '/'.
  std::string SaveFolder() const { return (dir_.path() / "out").string(); }
  std::string SaveFolderTyped() const { return SaveFolder() + "/"; }
  bool Saved(const std::string& relative) const;
  // The entries of the save folder, sorted.
  std::vector<std::string> SaveFolderEntries() const;

  // Three users, one per identification method.
  static std::string UserFile();
  // Records of May and April 2013, the newest with a photo.
  static std::string AccessFile();
  // announced records announced, valid of them with a valid date.
  static std::string AccessFileWithCount(int announced, int valid);

 private:
  testing_support::TempDir dir_;
};

}  // namespace gui_test
