// Someone who may write in the job folder (a save folder shared with a
// group) plants a link, or a folder of their own, under a name the job is
// about to use. Nothing is ever written through it, what it points at stays
// as it was, and where the job would have to use the name it fails with the
// message its step has; a whole file's final name is replaced, never
// followed.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "faults/FaultJob.h"
#include "support/RecordFiles.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// Records go out latest first, and their progress once a batch of them is
// through. May: more records without a photo than a batch holds, so that
// the month folder and its work file exist, and the Photo folder does not
// yet, when the first progress comes; then two with photos. April: one
// with a photo.
std::string Records() {
  std::vector<AccessRecord> records;
  constexpr int kWithoutPhoto = 4200;
  for (int minutes = 0; minutes < kWithoutPhoto; ++minutes) {
    const int left = 31 * 24 * 60 - 1 - minutes;  // minutes into May, from its last one down
    char time[32];
    std::snprintf(time, sizeof time, "2013-05-%02d %02d:%02d:00", left / 1440 + 1, left / 60 % 24,
                  left % 60);
    records.push_back({time, "1", "Sato"});
  }
  records.push_back({"2013-05-20 09:00:00", "2", "Suzuki", "QUJD"});
  records.push_back({"2013-05-02 08:15:00", "3", "Takahashi", "QUJD"});
  records.push_back({"2013-04-02 08:00:00", "4", "Tanaka", "QUJD"});
  return AccessFile(records);
}

const std::string kVictimText = "the victim's own private file\n";

struct Places {
  fs::path job;     // the job folder
  fs::path victim;  // a file of the victim's, outside the job folder
  fs::path hidden;  // an empty folder of the victim's, outside the job folder
};

void Replace(const fs::path& name, const fs::path& target) {
  fs::remove(name);
  fs::create_symlink(target, name);
}

struct PlantCase {
  const char* name;
  // What is planted once the first record is through.
  std::function<void(const Places&)> plant;
  int box;           // the error box; 0: the job completes
  const char* gone;  // below the job folder: what must not be there, or ""
};

const std::vector<PlantCase> kCases = {
    // The work file swapped for a link to the victim's file: the report is
    // never made from it.
    {"WorkFileLink", [](const Places& at) { Replace(at.job / "201305/tmp.txt", at.victim); },
     MSG_WORK_FILE_NOT_OPENED, "201305/201305.txt"},
    // A link where the Photo folder is to be made.
    {"PhotoFolderLink",
     [](const Places& at) { fs::create_directory_symlink(at.hidden, at.job / "201305/Photo"); },
     MSG_FOLDER_NOT_CREATED, "201305/201305.txt"},
    // A folder someone else made where the Photo folder is to be made.
    {"PhotoFolderNotTheJobs",
     [](const Places& at) { fs::create_directory(at.job / "201305/Photo"); },
     MSG_PHOTO_FILE_NOT_OPENED, "201305/Photo/20130520090000.jpg"},
    // A link where the next month's folder is to be made.
    {"MonthFolderLink",
     [](const Places& at) { fs::create_directory_symlink(at.hidden, at.job / "201304"); },
     MSG_FOLDER_NOT_CREATED, "201304/201304.txt"},
    // A link under a report's final name: replaced by the whole report.
    {"ReportNameLink",
     [](const Places& at) { fs::create_symlink(at.victim, at.job / "201305/201305.txt"); }, 0, ""},
    // The same under a view's final name.
    {"ViewNameLink",
     [](const Places& at) { fs::create_symlink(at.victim, at.job / "201305/201305.csv"); }, 0, ""},
};

void PrintTo(const PlantCase& c, std::ostream* out) { *out << c.name; }

class PlantedLink : public testing::TestWithParam<PlantCase> {};

TEST_P(PlantedLink, IsNeverWrittenThrough) {
  const PlantCase& c = GetParam();
  TempDir dir;
  const fs::path record = dir / "in" / "TIME0001.TXT";
  fs::create_directories(record.parent_path());
  fs::create_directories(dir / "out");
  fs::create_directories(dir / "victim" / "Pictures");
  WriteFile(record, Records());
  const Places at{dir / "out" / "TIME0001", dir / "victim" / "private.txt",
                  dir / "victim" / "Pictures"};
  WriteFile(at.victim, kVictimText);

  ScriptedJob job;
  job.options.writeSpreadsheets = true;
  bool converting = false;
  bool planted = false;
  job.onEvent = [&](const std::string& event) {
    converting = converting || event == "status 33";
    if (planted || !converting || event.rfind("progress ", 0) != 0 || event == "progress 0") return;
    planted = true;
    c.plant(at);
  };
  const JobResult result = job.Run(U16(record.string()), U16((dir / "out").string()));
  ASSERT_TRUE(planted);

  // Nothing reached the victim's file or folder.
  EXPECT_EQ(ReadFile(at.victim), kVictimText);
  EXPECT_TRUE(fs::is_empty(at.hidden));
  if (c.box == 0) {
    EXPECT_EQ(result, JobResult::Completed);
    EXPECT_EQ(job.Boxes(), (std::vector<std::string>{"box 37 info"}));
    EXPECT_FALSE(fs::is_symlink(at.job / "201305/201305.txt"));
    EXPECT_FALSE(fs::is_symlink(at.job / "201305/201305.csv"));
  } else {
    EXPECT_EQ(result, JobResult::Failed);
    EXPECT_EQ(job.Boxes(), (std::vector<std::string>{"box " + std::to_string(c.box) + " error"}));
    EXPECT_EQ(job.events.back(), "done -1");
    EXPECT_FALSE(fs::exists(at.job / c.gone)) << c.gone;
  }
}

INSTANTIATE_TEST_SUITE_P(InTheJobFolder, PlantedLink, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PlantCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
