// Several record files converted in one job: every record once, as a single
// file holding their union would give, and every check of a single job.
#include <gtest/gtest.h>

#include <functional>

#include "engine/RecordMerge.h"
#include "engine/UserLineSet.h"
#include "platform/Utf.h"
#include "support/Csv.h"
#include "support/JobOutput.h"
#include "support/RecordFiles.h"
#include "support/ScriptedJob.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

using Records = std::vector<AccessRecord>;

// Record files in their own folders (in/1, in/2, ...) and an empty save folder.
class MergeFiles {
 public:
  // The save folder is there before any job runs, so a job that is refused or stopped leaves an
  // empty folder for Saved() to read.
  MergeFiles() { fs::create_directories(SaveFolder()); }

  // Writes contents as in/<number>/name and returns its path.
  fs::path Add(const std::string& name, const std::string& contents) {
    // The number is taken before the path is stored, so the first file goes to in/1 and the second
    // to in/2. One folder per file lets a test add the same name twice without the second
    // overwriting the first.
    const fs::path folder = dir_ / "in" / std::to_string(paths_.size() + 1);
    fs::create_directories(folder);
    paths_.push_back(folder / name);
    WriteFile(paths_.back(), contents);
    return paths_.back();
  }
  fs::path SaveFolder() const { return dir_ / "out"; }
  // The record files as the host gives them: every file added.
  std::vector<std::u16string> RecordFiles() const {
    // The paths go out in the order of the Add calls, unsorted, so a test can hand the job its
    // files out of order.
    std::vector<std::u16string> texts;
    for (const fs::path& path : paths_) texts.push_back(U16(path.string()));
    return texts;
  }
  JobResult Run(ScriptedJob& job) const {
    return job.Run(RecordFiles(), U16(SaveFolder().string()));
  }
  // What the job left in its save folder, by path below it.
  std::map<std::string, std::string> Saved() const { return ReadTree(SaveFolder()); }

 private:
  TempDir dir_;
  std::vector<fs::path> paths_;
};

// The tree of one job folder, by path below it.
std::map<std::string, std::string> JobTree(const MergeFiles& files, const std::string& folder) {
  // The folder's own name is not part of the paths, so the tree of TIME0001-TIME0002 can equal
  // that of TIME0009.
  return ReadTree(files.SaveFolder() / folder);
}

// The tree that a single file holding records gives.
std::map<std::string, std::string> SingleFileTree(const Records& records) {
  // The comparison job gets a MergeFiles of its own, so its output does not land in the save
  // folder under test. Its result is checked with EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  MergeFiles single;
  single.Add("TIME0009.TXT", AccessFile(records));
  ScriptedJob job;
  EXPECT_EQ(single.Run(job), JobResult::Completed);
  return JobTree(single, "TIME0009");
}

AccessRecord Photo(const std::string& time, const std::string& id, const std::string& bytes,
                   size_t width = 76) {
  return {time, id, "Name " + id, Base64(bytes), width};
}

// Two exports of one terminal, the second holding the newer half of the
// first again: the same records, photos wrapped at another width.
TEST(MergedExports, OverlapGivesTheTreeOfTheirUnion) {
  Records january;
  Records february;
  // Each record has a day of its own: 0 to 5 fall on 10 to 15 January, 6 to 11 on 10 to 15
  // February. For i = 7 the time is "2014-02-11 08:00:07" and the id "107". Two months give the
  // job more than one month to write.
  for (int i = 0; i < 12; ++i) {
    const std::string time = "2014-0" + std::to_string(1 + i / 6) + "-1" + std::to_string(i % 6) +
                             " 08:00:0" + std::to_string(i % 10);
    const std::string id = std::to_string(100 + i);
    // Even records carry a photo of 300 + 3i equal bytes, a different length and letter for each.
    // The length stays a multiple of three, so the Base64 text needs no padding.
    AccessRecord record = i % 2 == 0 ? Photo(time, id, std::string(300 + i * 3, char('a' + i)))
                                     : AccessRecord{time, id, "Name " + id};
    // January takes records 0 to 7 and February 4 to 11, so 4 to 7 are in both. The width changes
    // only after January has its copy; set earlier, both files would wrap their photos alike and
    // the test would no longer show that wrapping is ignored.
    if (i < 8) january.push_back(record);
    record.photoLineWidth = 40;
    if (i >= 4) february.push_back(record);
  }
  MergeFiles files;
  files.Add("TIME0001.TXT", AccessFile(january));
  files.Add("TIME0002.TXT", AccessFile(february, -1, "\n"));
  ScriptedJob job;
  ASSERT_EQ(files.Run(job), JobResult::Completed);
  EXPECT_EQ(job.BoxIds(MessageKind::Error), std::vector<int>{});

  Records both = january;
  // February's first four entries are the shared records 4 to 7. Skipping them leaves 8 to 11,
  // which makes twelve records with none repeated.
  both.insert(both.end(), february.begin() + 4, february.end());
  EXPECT_EQ(JobTree(files, "TIME0001-TIME0002"), SingleFileTree(both));
}

struct UnionCase {
  const char* name;
  std::vector<Records> files;
  Records expected;  // the single file whose tree the job must equal
};

// The variants of kA share its second and id and differ in one thing each: the photo's last byte
// ("QUJE" decodes to "ABD", "QUJD" to "ABC"), having no photo, or the name. Time and id alone
// therefore cannot decide that two records are the same. These constants must stay above the
// tables that copy them, as globals of one source file are initialized in order of definition.
const AccessRecord kA = {"2015-03-01 09:00:00", "1", "Ann", "QUJD"};
const AccessRecord kB = {"2015-03-01 10:00:00", "2", "Ben"};
const AccessRecord kAOtherPhoto = {"2015-03-01 09:00:00", "1", "Ann", "QUJE"};
const AccessRecord kANoPhoto = {"2015-03-01 09:00:00", "1", "Ann"};
const AccessRecord kAOtherName = {"2015-03-01 09:00:00", "1", "Anne", "QUJD"};

class RecordsKept : public testing::TestWithParam<UnionCase> {};

// A record is kept as many times as the file with the most copies of it has. Copies of 1, 3 and 2
// in three files give 3: not 6, their sum, and not 1, as dropping every repeat would give.
TEST_P(RecordsKept, AsOftenAsTheFileThatHoldsThemMostOften) {
  const UnionCase& c = GetParam();
  MergeFiles files;
  for (size_t i = 0; i < c.files.size(); ++i) {
    // The number is appended to three zeros, so a case can have at most nine files before the name
    // grows a fifth digit.
    files.Add("TIME000" + std::to_string(i + 1) + ".TXT", AccessFile(c.files[i]));
  }
  ScriptedJob job;
  ASSERT_EQ(files.Run(job), JobResult::Completed);
  const std::string folder = "TIME0001-TIME000" + std::to_string(c.files.size());
  EXPECT_EQ(JobTree(files, folder), SingleFileTree(c.expected));
}

const UnionCase kUnionCases[] = {
    {"TwiceInOneFileStaysTwice", {{kA, kA, kB}, {kB}}, {kA, kA, kB}},
    {"MostCopiesOfAnyFile", {{kA}, {kA, kA, kA}, {kA, kA}}, {kA, kA, kA}},
    {"NewRecordsOfLaterFilesAfterTheFirst", {{kB}, {kA, kB}}, {kB, kA}},
    {"AnotherPhotoIsAnotherRecord", {{kA}, {kAOtherPhoto}}, {kA, kAOtherPhoto}},
    {"APhotoOrNoneDiffer", {{kA}, {kANoPhoto}}, {kA, kANoPhoto}},
    {"AnotherTimeLineDiffers", {{kA}, {kAOtherName}}, {kA, kAOtherName}},
    {"BothWithoutPhotoAreTheSame", {{kANoPhoto, kB}, {kB, kANoPhoto}}, {kANoPhoto, kB}},
};

INSTANTIATE_TEST_SUITE_P(Merge, RecordsKept, testing::ValuesIn(kUnionCases),
                         [](const testing::TestParamInfo<UnionCase>& info) {
                           // The name becomes part of the test's name, so it must be unique in its
                           // table and hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

// Every record hashes alike: only the bytes can tell them apart.
class CollidingHash : public testing::Test {
 protected:
  // The hash is replaced for the whole class, not for one job, so it would stay in force for later
  // tests. TearDown puts it back, and runs even when an ASSERT has ended the test body early.
  void SetUp() override {
    RecordMerge::SetHashForTesting([](uint64_t) { return uint64_t{42}; });
    UserLineSet::SetHashForTesting([](uint64_t) { return uint64_t{42}; });
  }
  void TearDown() override {
    RecordMerge::SetHashForTesting(nullptr);
    UserLineSet::SetHashForTesting(nullptr);
  }
};

// Lines longer than the reader's window, alike but for their last byte:
// compared piece by piece to the end, never held whole.
TEST_F(CollidingHash, LongLinesAreComparedToTheirLastByte) {
  // 3 << 20 is 3145728 characters. The records x and y differ only in the one letter that follows
  // them.
  const std::string longName(size_t{3} << 20, 'n');
  const AccessRecord x{"2013-05-21 14:30:00", "7", longName + "x"};
  const AccessRecord y{"2013-05-21 14:30:00", "7", longName + "y"};
  MergeFiles records;
  records.Add("TIME0001.TXT", AccessFile({x, kB}));
  // The repeat of x comes last, behind y and kB, so it has to be found among other records with
  // the same hash and at another place than in the first file. Only y is new.
  records.Add("TIME0002.TXT", AccessFile({y, kB, x}));
  ScriptedJob job;
  ASSERT_EQ(records.Run(job), JobResult::Completed);
  EXPECT_EQ(JobTree(records, "TIME0001-TIME0002"), SingleFileTree({x, kB, y}));

  // The note's quote is left open here; each line below adds its own last letter and then closes
  // it.
  const std::string ann = UserLine("1", "Ann", "face") + " note=\"" + longName;
  MergeFiles users;
  users.Add("USER0001.TXT", ann + "x\"\r\n" + ann + "y\"\r\n");
  users.Add("USER0002.TXT", ann + "y\"\r\n" + ann + "z\"\r\n" + ann + "x\"\r\n");
  ScriptedJob userJob;
  ASSERT_EQ(users.Run(userJob), JobResult::Completed);
  MergeFiles single;
  single.Add("USER0009.TXT", ann + "x\"\r\n" + ann + "y\"\r\n" + ann + "z\"\r\n");
  ScriptedJob singleJob;
  ASSERT_EQ(single.Run(singleJob), JobResult::Completed);
  EXPECT_EQ(ReadFile(users.SaveFolder() / "USER0001-USER0002" / "UserList.txt"),
            ReadFile(single.SaveFolder() / "USER0009" / "UserList.txt"));
}

TEST_F(CollidingHash, KeepsEveryRecordAndStillFindsTheRepeats) {
  MergeFiles files;
  // With one hash for all, each record of the second file has to be compared with the bytes of
  // those already kept. Of seven records five remain: kB and kA are recognised, while the three
  // variants of kA stay apart from it.
  files.Add("TIME0001.TXT", AccessFile({kA, kB, kAOtherPhoto}));
  files.Add("TIME0002.TXT", AccessFile({kAOtherName, kB, kA, kANoPhoto}));
  ScriptedJob job;
  ASSERT_EQ(files.Run(job), JobResult::Completed);
  EXPECT_EQ(JobTree(files, "TIME0001-TIME0002"),
            SingleFileTree({kA, kB, kAOtherPhoto, kAOtherName, kANoPhoto}));
}

TEST(MergedJobFolder, NamedAfterTheFirstAndLastStemInSortedOrder) {
  struct Case {
    std::vector<std::string> names;
    std::string folder;
  };
  // The first case adds its files unsorted, and its middle stem does not show in the folder's
  // name. When first and last stem are equal, the name ends in "-x2" instead of repeating the
  // stem.
  for (const Case& c : {Case{{"TIME0004.TXT", "TIME0001.TXT", "TIME0002.TXT"}, "TIME0001-TIME0004"},
                        Case{{"TIME0007.TXT", "TIME0007.TXT"}, "TIME0007-x2"},
                        Case{{"USER0003.TXT", "USER0002.TXT"}, "USER0002-USER0003"}}) {
    MergeFiles files;
    for (const std::string& name : c.names) {
      files.Add(name, name[0] == 'T' ? AccessFile({kA}) : UserLine("1", "Ann", "face") + "\r\n");
    }
    ScriptedJob job;
    ASSERT_EQ(files.Run(job), JobResult::Completed) << c.folder;
    EXPECT_TRUE(fs::is_directory(files.SaveFolder() / c.folder)) << c.folder;
    // A second job takes the next number, as a single one does.
    ASSERT_EQ(files.Run(job), JobResult::Completed) << c.folder;
    EXPECT_TRUE(fs::is_directory(files.SaveFolder() / (c.folder + "-(1)"))) << c.folder;
  }
}

// The second file brings ben and ann again in another order, so only cho is added, behind them.
// The lists are compared byte for byte, so a changed order would fail too.
TEST(MergedUserFiles, EachUserLineOnceWhereItFirstAppears) {
  const std::string ann = UserLine("1", "Ann", "face") + "\r\n";
  const std::string ben = UserLine("2", "Ben", "card") + "\r\n";
  const std::string cho = UserLine("3", "Cho", "num&face") + "\r\n";
  MergeFiles files;
  files.Add("USER0001.TXT", ann + ben);
  files.Add("USER0002.TXT", ben + cho + ann);
  ScriptedJob job;
  ASSERT_EQ(files.Run(job), JobResult::Completed);

  MergeFiles single;
  single.Add("USER0009.TXT", ann + ben + cho);
  ScriptedJob singleJob;
  ASSERT_EQ(single.Run(singleJob), JobResult::Completed);
  EXPECT_EQ(ReadFile(files.SaveFolder() / "USER0001-USER0002" / "UserList.txt"),
            ReadFile(single.SaveFolder() / "USER0009" / "UserList.txt"));
}

// Two records of one second each keep their own photo: the first under the
// plain name, the next numbered, in a single file as in a merged job.
TEST(SameSecondPhotos, EachIsWrittenUnderANameOfItsOwn) {
  // Both lengths are multiples of three on purpose. Padding decodes to zero bytes ("QQ==" gives
  // "A" and two zeros), so a photo of 31 bytes would come back as 33 and not equal its source.
  const std::string first(30, 'x');
  const std::string second(33, 'y');
  MergeFiles files;
  files.Add("TIME0001.TXT", AccessFile({Photo("2016-07-01 12:00:00", "1", first),
                                        Photo("2016-07-01 12:00:00", "2", second)}));
  ScriptedJob job;
  job.options.writeSpreadsheets = true;
  ASSERT_EQ(files.Run(job), JobResult::Completed);
  const fs::path month = files.SaveFolder() / "TIME0001" / "201607";
  // The sorted index keeps the file's order for one second here.
  const std::map<std::string, std::string> photos = ReadTree(month / "Photo");
  ASSERT_EQ(photos.size(), 2u);
  const std::string plain = ReadFile(month / "Photo" / "20160701120000.jpg");
  const std::string numbered = ReadFile(month / "Photo" / "20160701120000-2.jpg");
  EXPECT_NE(plain, numbered);
  // Either record may take the plain name; the test requires only that both photos are there
  // whole, one under each name.
  EXPECT_TRUE((plain == first && numbered == second) || (plain == second && numbered == first));
  // Each spreadsheet row links the photo of its own record.
  const std::string csv = ReadFile(month / "201607.csv");
  // The ids follow from which photo got the plain name, so the row checks hold for both orders.
  // The closing \r\n in the searched text makes the photo the row's last cell, as a job of one
  // file has no "Record file" column.
  const std::string plainId = plain == first ? "1" : "2";
  const std::string numberedId = plain == first ? "2" : "1";
  EXPECT_NE(csv.find("," + plainId + ",Name " + plainId + ",Photo/20160701120000.jpg\r\n"),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find("," + numberedId + ",Name " + numberedId + ",Photo/20160701120000-2.jpg\r\n"),
            std::string::npos)
      << csv;
}

struct Refusal {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // name, contents
  MessageAnswer answer;                                    // to a count question
  std::vector<std::string> boxes;                          // the job's boxes, in order
  // The index counts from 0, so 1 is the second file. It is -1 when the job ends through the
  // answer to a question, since no file was then refused.
  int refused;                                             // the file refused, or -1
};

class MergedJobRefused : public testing::TestWithParam<Refusal> {};

// The first file is good in each case, so anything found in the save folder would show that
// writing began before the second file was checked.
TEST_P(MergedJobRefused, WritesNothing) {
  const Refusal& c = GetParam();
  MergeFiles files;
  for (const auto& [name, contents] : c.files) files.Add(name, contents);
  ScriptedJob job;
  job.answer = c.answer;
  EXPECT_EQ(files.Run(job), JobResult::Failed);
  EXPECT_EQ(job.Boxes(), c.boxes);
  EXPECT_EQ(job.Job().RefusedRecordFile(), c.refused);
  EXPECT_EQ(files.Saved(), (std::map<std::string, std::string>{}));
}

const std::string kTwoRecords = AccessFile({kA, kB});
// It announces three records but holds two, which makes the job ask whether to go on.
const std::string kAnnouncesThree = AccessFile({kA, kB}, 3);

// Each case has one fault only. TIME01.TXT, for example, holds good records and fails by its name
// alone, with two digits in place of four.
const Refusal kRefusals[] = {
    {"SecondFileNameWrong",
     {{"TIME0001.TXT", kTwoRecords}, {"TIME01.TXT", kTwoRecords}},
     MessageAnswer::Yes,
     {"box 10 error"},
     1},
    {"SecondFileFormatWrong",
     {{"TIME0001.TXT", kTwoRecords}, {"TIME0002.TXT", "Return(result=\"fail\")"}},
     MessageAnswer::Yes,
     {"box 14 error"},
     1},
    {"AccessAndUserFilesMixed",
     {{"TIME0001.TXT", kTwoRecords}, {"USER0001.TXT", UserLine("1", "Ann", "face")}},
     MessageAnswer::Yes,
     {"box 116 error"},
     1},
    {"NoToTheSecondFilesCount",
     {{"TIME0001.TXT", kTwoRecords}, {"TIME0002.TXT", kAnnouncesThree}},
     MessageAnswer::No,
     {"box question"},
     -1},
};

INSTANTIATE_TEST_SUITE_P(Merge, MergedJobRefused, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& info) {
                           return std::string(info.param.name);
                         });

TEST(MergedCountQuestion, AskedForEachFileWhoseCountDiffers) {
  MergeFiles files;
  files.Add("TIME0001.TXT", kAnnouncesThree);
  files.Add("TIME0002.TXT", kTwoRecords);
  files.Add("TIME0003.TXT", AccessFile({kB}, 5));
  ScriptedJob job;
  std::vector<std::u16string> asked;
  // The handler reads the last message, so it relies on ScriptedJob storing a message before it
  // reports the event.
  job.onEvent = [&](const std::string& event) {
    if (event == "box question") asked.push_back(job.messages.back().recordFile);
  };
  ASSERT_EQ(files.Run(job), JobResult::Completed);
  // The size is asserted first because the lines below index into the list. Files one and three
  // announce 3 and 5 records but hold 2 and 1; the second file's count is right, so it raises no
  // question.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], job.Job().RecordFileTexts()[0]);
  EXPECT_EQ(asked[1], job.Job().RecordFileTexts()[2]);
  EXPECT_EQ(JobTree(files, "TIME0001-TIME0003"), SingleFileTree({kA, kB}));
}

TEST(MergedJobStopped, ABreakWhileTheSecondFileIsReadWritesNothing) {
  MergeFiles files;
  files.Add("TIME0001.TXT", kTwoRecords);
  files.Add("TIME0002.TXT", AccessFile({kAOtherName, kANoPhoto, kB}));
  // The stop depends on the bar showing exactly 66. Other records in these files may make it pass
  // through other figures, and the job would then run to its end instead of stopping.
  ScriptedJob job;
  // The bar covers both files: the second one's first record is past half.
  job.stopWhen = [](const std::string& event) { return event == "progress 66"; };
  EXPECT_EQ(files.Run(job), JobResult::Stopped);
  EXPECT_EQ(job.Boxes(), std::vector<std::string>{});
  EXPECT_EQ(files.Saved(), (std::map<std::string, std::string>{}));
}

}  // namespace

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows ReadCsvRows(const fs::path& path) {
  const std::string text = ReadFile(path);
  // substr throws if the file is shorter than three bytes. A text that does not parse is reported
  // below and gives no rows, so the caller's comparison fails as well.
  const auto rows = ParseCsv(std::string_view(text).substr(3));  // after the byte-order mark
  EXPECT_TRUE(rows.has_value()) << path;
  return rows.value_or(Rows{});
}

// Each record row names its record file, with its folder's name when two
// files share a name; the day summary counts every door together.
TEST(MergedViews, RowsNameTheirRecordFileAndDaysCountAllDoors) {
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> labels;
  };
  for (const Case& c :
       {Case{{"TIME0001.TXT", "TIME0002.TXT"}, {"TIME0001.TXT", "TIME0002.TXT"}},
        Case{{"TIME0001.TXT", "TIME0001.TXT"}, {"1/TIME0001.TXT", "2/TIME0001.TXT"}}}) {
    MergeFiles files;
    // kB is in both files and is kept once, under the label of the first. Ann's two records lie in
    // different files, yet the day summary must join them into one row from 09:00:00 to 18:00:00
    // with a count of 2.
    files.Add(c.names[0], AccessFile({{"2015-03-01 09:00:00", "1", "Ann", "QUJD"}, kB}));
    files.Add(c.names[1], AccessFile({kB, {"2015-03-01 18:00:00", "1", "Ann"}}));
    ScriptedJob job;
    job.options.writeSpreadsheets = job.options.writePages = true;
    ASSERT_EQ(files.Run(job), JobResult::Completed);
    // The folder is asked of the job because its name differs between the cases: a range of two
    // stems in one, a repeated stem in the other.
    const fs::path month = fs::path(platform::ToUtf8(job.JobFolder())) / "201503";
    EXPECT_EQ(
        ReadCsvRows(month / "201503.csv"),
        (Rows{{"Date", "Time", "ID", "Name", "Photo", "Record file"},
              {"2015-03-01", "18:00:00", "1", "Ann", "", c.labels[1]},
              {"2015-03-01", "10:00:00", "2", "Ben", "", c.labels[0]},
              {"2015-03-01", "09:00:00", "1", "Ann", "Photo/20150301090000.jpg", c.labels[0]}}));
    EXPECT_EQ(ReadCsvRows(month / "201503-days.csv"),
              (Rows{{"Date", "ID", "Name", "First time", "Last time", "Records"},
                    {"2015-03-01", "1", "Ann", "09:00:00", "18:00:00", "2"},
                    {"2015-03-01", "2", "Ben", "10:00:00", "10:00:00", "1"}}));
    const std::string page = ReadFile(month / "201503.html");
    EXPECT_NE(page.find("<th>Record file"), std::string::npos);
    // The line break after the label ends the cell's text, so a longer label starting the same way
    // would not match.
    EXPECT_NE(page.find("<td>" + c.labels[1] + "\n"), std::string::npos) << page;
  }
}

}  // namespace
