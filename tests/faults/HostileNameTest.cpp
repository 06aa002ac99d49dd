// Names built from a record file never leave the job folder, and save
// folders whose names hold spaces, quotes, semicolons, a leading dash, shell
// characters or letters beyond ASCII work like any other.
#include <gtest/gtest.h>

#include <algorithm>

#include "faults/FaultJob.h"
#include "support/HostileNames.h"
#include "support/RecordFiles.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// Lists files and folders alike, at every depth, relative to root. Throws if root does not exist,
// which fails the calling test.
std::vector<std::string> Listing(const fs::path& root) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    paths.push_back(entry.path().lexically_relative(root).string());
  }
  // Directory iteration has no fixed order, so the comparisons rely on this sort. A folder comes
  // before its own contents, because its path is a prefix of theirs.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// One valid record with a photo, and one whose time value is hostile,
// followed by a photo line of its own.
std::string WithHostileTime(const std::string& time) {
  // Both records carry a photo, so a second jpg in the output would show that the hostile record,
  // or its orphaned photo line, had been taken. The time is joined as a std::string, which keeps a
  // NUL inside it.
  return "Return(result=\"success\" total=\"2\"\r\n"
         "time=\"2013-05-21 14:30:00\" id=\"1\" name=\"Sato\"\r\n"
         "photo=\"QUJD\"\r\n"
         "time=\"" +
         time +
         "\" id=\"2\" name=\"Suzuki\"\r\n"
         "photo=\"QUJD\"\r\n"
         ")";
}

TEST(HostileNames, TimeValuesThatAreNoDigitsMakeNoEntry) {
  // All of these start with 20, so looking at the first two characters is not enough to refuse
  // them. Several also have every separator in its place: "20..-..-.. ..:..:.." is 19 characters
  // long like a real time, and "20-1" puts a minus sign among the year's digits.
  const std::string times[] = {
      "20../../../../../tmp/x",
      "20/../../../etc/passwd",
      "2013-05/../../../x",
      "2013-05-21 14:30:0/",
      "20..-..-.. ..:..:..",
      "20\xEF\xBC\x91\xEF\xBC\x93-05-21 14:30:00",  // fullwidth digits 1 and 3
      std::string("2013-05-21 14:3\0:00", 19),      // a NUL ends the line before the digits
      "2013-05-21 14:30",
      "20 13-05-21 14:30:00",
      "20-1-05-21 14:30:00",
  };
  for (const std::string& time : times) {
    SCOPED_TRACE(time);
    TempDir dir;
    const fs::path record = dir / "in" / "TIME0001.TXT";
    fs::create_directories(record.parent_path());
    fs::create_directories(dir / "out");
    WriteFile(record, WithHostileTime(time));
    ScriptedJob job;
    ASSERT_EQ(job.Run(U16(record.string()), U16((dir / "out").string())), JobResult::Completed);
    // Only the valid record was counted; the hostile one made nothing.
    EXPECT_EQ(job.Boxes(), (std::vector<std::string>{"box question", "box 37 info"}));
    // The two figures differ by the hostile record: it is in the total of 2 but not among the
    // valid ones.
    EXPECT_EQ(job.lastQuestion, job.Job().Message(MSG_COUNT_QUESTION) +
                                    u"Total record number : 2\n" + u"Validity record number : 1\n");
    // Every name comes from the digits of the valid time: 2013-05-21 14:30:00 gives the month
    // 201305 and the photo 20130521143000.jpg.
    EXPECT_EQ(Listing(dir / "out"),
              (std::vector<std::string>{"TIME0001", "TIME0001/201305", "TIME0001/201305/201305.txt",
                                        "TIME0001/201305/Photo",
                                        "TIME0001/201305/Photo/20130521143000.jpg"}));
    // Listing the parent as well catches a name that climbed out of the save folder and landed
    // beside it or in the input folder.
    EXPECT_EQ(Listing(dir.path()),
              (std::vector<std::string>{"in", "in/TIME0001.TXT", "out", "out/TIME0001",
                                        "out/TIME0001/201305", "out/TIME0001/201305/201305.txt",
                                        "out/TIME0001/201305/Photo",
                                        "out/TIME0001/201305/Photo/20130521143000.jpg"}));
  }
}

TEST(HostileNames, IdsAndNamesOnlyEverReachTheReportsText) {
  TempDir dir;
  const fs::path record = dir / "in" / "TIME0001.TXT";
  fs::create_directories(record.parent_path());
  fs::create_directories(dir / "out");
  // Both records fall in May 2013, so they share one report. The second has no photo, which is why
  // a single jpg is expected below.
  WriteFile(record, AccessFile({{"2013-05-21 14:30:00", "../../../x", "/etc/passwd", "QUJD"},
                                {"2013-05-20 14:30:00", "..\\..\\x", "$(touch x);`id`"}}));
  WriteFile(dir / "in" / "USER0001.TXT", UserLine("../../../x", "/etc/passwd", "face") + "\r\n)");
  ScriptedJob job;
  ASSERT_EQ(job.Run(U16(record.string()), U16((dir / "out").string())), JobResult::Completed);
  ASSERT_EQ(job.Run(U16((dir / "in" / "USER0001.TXT").string()), U16((dir / "out").string())),
            JobResult::Completed);
  EXPECT_EQ(
      Listing(dir / "out"),
      (std::vector<std::string>{"TIME0001", "TIME0001/201305", "TIME0001/201305/201305.txt",
                                "TIME0001/201305/Photo", "TIME0001/201305/Photo/20130521143000.jpg",
                                "USER0001", "USER0001/UserList.txt"}));
  // The id is not altered or dropped: it appears in the report as plain text, exactly as it was
  // read.
  EXPECT_NE(ReadFile(dir / "out" / "TIME0001" / "201305" / "201305.txt").find("../../../x"),
            std::string::npos);
  EXPECT_EQ(Listing(dir / "in"), (std::vector<std::string>{"TIME0001.TXT", "USER0001.TXT"}));
}

TEST(HostileNames, SaveFoldersWithAnyCharactersWork) {
  for (const std::string& name : kHostileFolders) {
    SCOPED_TRACE(name);
    for (const bool relative : {false, true}) {
      TempDir dir;
      // The same folder holds the record files and receives the output, so its name is exercised
      // in both the input path and the save path.
      const fs::path folder = dir / name;
      fs::create_directories(folder);
      WriteFile(folder / "TIME0001.TXT",
                AccessFile({{"2013-05-21 14:30:00", "1", "Sato", "QUJD"}}));
      WriteFile(folder / "USER0001.TXT", UserLine("1", "Sato", "face") + "\r\n)");
      const std::u16string folderText = relative ? U16(name) : U16(folder.string());
      // A new job runs for each file, so the current folder has to be set again each time when the
      // paths are relative.
      for (const char16_t* file : {u"/TIME0001.TXT", u"/USER0001.TXT"}) {
        ScriptedJob job;
        // Relative texts are made full against the job's current folder.
        if (relative) job.SetCurrentFolder(dir.u16());
        EXPECT_EQ(job.Run(folderText + file, folderText), JobResult::Completed)
            << testing::PrintToString(job.Boxes());
      }
      // QUJD is the Base64 text of the three bytes ABC, so this checks the decoded photo and not
      // just that a file exists.
      EXPECT_EQ(ReadFile(folder / "TIME0001" / "201305" / "Photo" / "20130521143000.jpg"), "ABC");
      EXPECT_TRUE(fs::is_regular_file(folder / "TIME0001" / "201305" / "201305.txt"));
      EXPECT_TRUE(fs::is_regular_file(folder / "USER0001" / "UserList.txt"));
      // Nothing beside the named folder.
      EXPECT_EQ(Listing(dir.path()).front(), name);
      EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    }
  }
}

}  // namespace
