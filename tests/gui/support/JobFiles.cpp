/*
 * Lays out a temporary folder with "in" for record files and "out" for results, and builds the
 * contents of such files. The static builders only return text; a test passes it to Input to get a
 * file on disk, then looks at the outcome with Saved and SaveFolderEntries.
 */
#include "gui/support/JobFiles.h"

#include <algorithm>

namespace gui_test {

namespace fs = std::filesystem;

JobFiles::JobFiles() {
  fs::create_directory(dir_.path() / "in");
  fs::create_directory(dir_.path() / "out");
}

std::string JobFiles::Input(const std::string& name, const std::string& content) {
  const fs::path path = dir_.path() / "in" / name;
  testing_support::WriteFile(path, content);
  return path.string();
}

bool JobFiles::Saved(const std::string& relative) const {
  return fs::exists(dir_.path() / "out" / relative);
}

std::vector<std::string> JobFiles::SaveFolderEntries() const {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_.path() / "out")) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives no particular order, so sorting makes the list comparable with a
  // fixed one.
  std::sort(names.begin(), names.end());
  return names;
}

std::string JobFiles::UserFile() {
  using testing_support::UserLine;
  return UserLine("1001", "Aoki", "face") + "\r\n" + UserLine("1002", "Baba", "card") + "\r\n" +
         UserLine("1003", "Chiba", "card&face") + "\r\n";
}

std::string JobFiles::AccessFile() {
  return testing_support::AccessFile({
      {"2013-05-21 14:30:00", "1001", "Aoki", "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBD"},
      {"2013-05-02 08:00:00", "1002", "Baba"},
      {"2013-04-30 18:45:10", "1003", "Chiba"},
  });
}

std::string JobFiles::AccessFileWithCount(int announced, int valid) {
  std::vector<testing_support::AccessRecord> records;
  // Converted to size_t, a negative count would become huge and make reserve throw; clamped to 0
  // it yields no records, as the loop does.
  records.reserve(static_cast<size_t>(std::max(valid, 0)));
  for (int i = 0; i < valid; ++i) {
    // i % 10 keeps the day within 10 to 19: for i = 12 the record is dated 2013-05-12, with id
    // 2012 and name User12.
    records.push_back({"2013-05-1" + std::to_string(i % 10) + " 10:00:00", std::to_string(2000 + i),
                       "User" + std::to_string(i)});
  }
  // The announced count is passed apart from the records, so the two may differ.
  return testing_support::AccessFile(records, announced);
}

}  // namespace gui_test
