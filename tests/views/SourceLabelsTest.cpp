/*
 * Runs views::SourceLabels over short lists of paths and compares the labels in order: a bare file
 * name where no other path shares it, the parent folder in front where one does.
 */
#include "views/SourceLabels.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "platform/Utf.h"

namespace {

// Paths written with '/', as the system spells them.
std::vector<std::u16string> Paths(const std::vector<std::string>& paths) {
  std::vector<std::u16string> out;
  for (const std::string& path : paths) {
    std::u16string system = platform::FromUtf8(path);
    for (char16_t& unit : system) {
      if (unit == u'/') unit = platform::PathSeparator();
    }
    out.push_back(system);
  }
  return out;
}

TEST(SourceLabels, AFolderOnlyWhereTwoFilesShareAName) {
  struct Case {
    const char* name;
    std::vector<std::string> paths;
    // Expected with '/' on every platform, though Paths() hands in the system's separator.
    std::vector<std::string> labels;
  };
  // In SameName only the two TIME0001.TXT get a folder. AtTheRoot has no folder to name, so just
  // the slash marks it.
  const Case cases[] = {
      {"NamesApart",
       {"/in/a/TIME0001.TXT", "/in/b/TIME0002.TXT"},
       {"TIME0001.TXT", "TIME0002.TXT"}},
      {"SameName",
       {"/in/door1/TIME0001.TXT", "/in/door2/TIME0001.TXT", "/in/door2/TIME0002.TXT"},
       {"door1/TIME0001.TXT", "door2/TIME0001.TXT", "TIME0002.TXT"}},
      {"AtTheRoot", {"/TIME0001.TXT", "/x/TIME0001.TXT"}, {"/TIME0001.TXT", "x/TIME0001.TXT"}},
      {"OneFile", {"/in/TIME0001.TXT"}, {"TIME0001.TXT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(views::SourceLabels(Paths(c.paths)), c.labels);
  }
}

}  // namespace
