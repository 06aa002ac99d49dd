/*
 * Labels each record file by its file name, and adds the folder's name where two or more files
 * share that name. Names are compared exactly, so a difference in case makes them different.
 */
#include "views/SourceLabels.h"

#include "platform/Paths.h"
#include "platform/Utf.h"

namespace views {

std::u16string LastComponents(const std::u16string& path, int n) {
  auto isSeparator = [](char16_t unit) {
    return unit == u'/' || unit == platform::PathSeparator();
  };
  size_t end = path.size();
  size_t start = end;
  // Each round steps back over one component: "a/b/c" with n 2 starts at "c", then at "b", giving
  // "b/c". A path with fewer components is kept whole.
  for (int taken = 0; taken < n && start > 0; ++taken) {
    end = start;
    while (end > 0 && isSeparator(path[end - 1])) --end;  // a root's separator
    start = end;
    while (start > 0 && !isSeparator(path[start - 1])) --start;
  }
  std::u16string label = path.substr(start);
  for (char16_t& unit : label) {
    if (unit == platform::PathSeparator()) unit = u'/';
  }
  return label;
}

std::vector<std::string> SourceLabels(const std::vector<std::u16string>& paths) {
  std::vector<std::u16string> names;
  names.reserve(paths.size());
  for (const std::u16string& path : paths) names.push_back(LastComponents(path, 1));
  std::vector<std::string> labels;
  for (size_t i = 0; i < paths.size(); ++i) {
    int sameName = 0;
    // The count includes the file itself, so only above 1 is the name shared.
    for (const std::u16string& other : names) sameName += other == names[i] ? 1 : 0;
    labels.push_back(platform::ToUtf8(sameName > 1 ? LastComponents(paths[i], 2) : names[i]));
  }
  return labels;
}

}  // namespace views
