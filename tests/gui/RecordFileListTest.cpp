// The record field's text: one path as typed, or several paths each in
// double quotes. Only the field splits and joins; the job gets paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/RecordFileList.h"

namespace {

TEST(RecordFileList, QuotedPathsOrOneTextAsTyped) {
  const std::vector<std::pair<std::u16string, std::vector<std::u16string>>> cases = {
      {u"/in/TIME0001.TXT", {u"/in/TIME0001.TXT"}},
      {u"with space/TIME0001.TXT", {u"with space/TIME0001.TXT"}},
      {u"\"/a/TIME0001.TXT\" \"/b c/TIME0001.TXT\"", {u"/a/TIME0001.TXT", u"/b c/TIME0001.TXT"}},
      {u"\"/a/TIME0001.TXT\"", {u"/a/TIME0001.TXT"}},
      // Not a list: kept whole, and refused as one name by the checks.
      {u"\"/a/TIME0001.TXT", {u"\"/a/TIME0001.TXT"}},
      {u"\"/a/TIME0001.TXT\"x", {u"\"/a/TIME0001.TXT\"x"}},
      {u"", {u""}},
  };
  for (const auto& [text, paths] : cases) {
    EXPECT_EQ(SplitRecordFileText(text), paths);
  }
  EXPECT_EQ(JoinRecordFileTexts({u"/a b/TIME0001.TXT"}), u"/a b/TIME0001.TXT");
  EXPECT_EQ(JoinRecordFileTexts({u"/a/TIME0001.TXT", u"/b/TIME0002.TXT"}),
            u"\"/a/TIME0001.TXT\" \"/b/TIME0002.TXT\"");
}

}  // namespace
