// The index's links to the files beside the pages: the workbooks only when
// they were written, the user list only when it is there.
#include <gtest/gtest.h>

#include <string>

#include "views/IndexPage.h"

namespace {

// The search takes in the opening and the closing quote, so only a whole href counts: "all.xlsx"
// is not found inside a longer path that ends the same way.
bool Links(const std::string& page, const std::string& href) {
  return page.find("href=\"" + href + "\"") != std::string::npos;
}

TEST(IndexPage, LinksWorkbooksAndTheUserListOnlyWhenThereAreSome) {
  views::JobInfo job;
  job.recordFiles = {{"TIME0001.TXT", 1234}};
  job.converted = "2013-05-21T14:30:00+09:00";
  job.userListName = u"UserList.txt";
  job.reportExtension = u".txt";
  const views::ViewTexts texts;
  for (const bool workbooks : {false, true}) {
    for (const bool userList : {false, true}) {
      views::IndexContent content;
      content.months = {{platform::MonthKey::FromName(u"201305"), 3},
                        {platform::MonthKey::FromName(u"201304"), 1}};
      // Stays true in all four rounds, so the .csv links below are expected whatever the two flags
      // say.
      content.spreadsheets = true;
      content.workbooks = workbooks;
      content.userList = userList;
      content.job = &job;
      const std::string page = views::IndexPage(texts, content);
      for (const char* href : {"201305/201305.html", "201305/201305.txt", "201305/201305.csv",
                               "201304/201304-days.csv"}) {
        EXPECT_TRUE(Links(page, href)) << href;
      }
      // Comparing with the flag checks both ways: the link is there when it is true and missing
      // when it is false.
      EXPECT_EQ(Links(page, "201305/201305.xlsx"), workbooks);
      EXPECT_EQ(Links(page, "201304/201304.xlsx"), workbooks);
      EXPECT_EQ(Links(page, "all.xlsx"), workbooks);
      EXPECT_EQ(Links(page, "UserList.txt"), userList);
      EXPECT_NE(page.find("TIME0001.TXT"), std::string::npos);
      EXPECT_NE(
          page.find(
              "<time datetime=\"2013-05-21T14:30:00+09:00\">2013-05-21 14:30 (+09:00)</time>"),
          std::string::npos);
    }
  }
}

TEST(IndexPage, SizesReadInKilobytesToGigabytesWithTheExactBytesAndATotal) {
  views::JobInfo job;
  // 1023 bytes is just under 1 KB and still reads 1.0 KB; 573639308 / 1048576 is about 547.07,
  // shown as 547.1 MB. The last size and the sum, 5943398027, do not fit in 32 bits.
  job.recordFiles = {{"a", 1023}, {"b", 1048576}, {"c", 573639308}, {"d", 5368709120}};
  job.converted = "2013-05-21T14:30:00+09:00";
  views::ViewTexts texts;
  // Set here because the cells below spell these words out, and the last check searches for
  // "Total".
  texts.fileSize = "Size";
  texts.bytes = "bytes";
  texts.total = "Total";
  views::IndexContent content;
  content.job = &job;
  const std::string page = views::IndexPage(texts, content);
  for (const char* cell :
       {"<td title=\"1023 bytes\">Size: 1.0 KB</td>",
        "<td title=\"1048576 bytes\">Size: 1.0 MB</td>",
        "<td title=\"573639308 bytes\">Size: 547.1 MB</td>",
        "<td title=\"5368709120 bytes\">Size: 5.0 GB</td>",
        "<th>Total</th><td></td><td title=\"5943398027 bytes\">Size: 5.5 GB</td>"}) {
    EXPECT_NE(page.find(cell), std::string::npos) << cell;
  }
  // The content holds a pointer to the job, so the next page sees the shortened list without being
  // set up again. A single file gets no total row.
  job.recordFiles.resize(1);
  EXPECT_EQ(views::IndexPage(texts, content).find("Total"), std::string::npos);
}

}  // namespace
