// The people pages' parts that the site test cannot reach with a small job:
// the spill's merge of many runs, the file names of awkward ids, and a job
// that stops leaving no spill behind (the fault tests fail one).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "platform/Utf.h"
#include "support/AccessJob.h"
#include "support/HostileNames.h"
#include "support/RecordFiles.h"
#include "views/PeopleSpill.h"
#include "views/PersonFileName.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// Files of the job folder whose names start with a dot: the spill, or a
// whole file that never got its name.
std::vector<std::string> HiddenFiles(const fs::path& folder) {
  std::vector<std::string> hidden;
  if (!fs::exists(folder)) return hidden;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().filename().string().front() == '.') hidden.push_back(entry.path().string());
  }
  return hidden;
}

TEST(PeopleSpill, RunsMergeIntoEachPersonsRowsNewestFirst) {
  TempDir dir;
  // Runs of a few rows each, so the merge has dozens to join.
  views::PeopleSpill spill(200);
  ASSERT_TRUE(spill.Create(U16(dir.path().string())));
  const std::vector<std::string> ids = {"10", "9", "A", "a", "", "\xE6\x97\xA5", "10 "};
  std::map<std::string, std::vector<std::string>> expected;
  for (int i = 0; i < 300; ++i) {
    // Dates fall as rows come, as the month step hands them over.
    char date[13];
    std::snprintf(date, sizeof date, "1305%08d", 99999999 - i * 7);
    const std::string& id = ids[static_cast<size_t>((i * 3 + i / 5) % 7)];
    const std::string photo = i % 3 == 0 ? "201305/Photo/" + std::to_string(i) + ".jpg" : "";
    ASSERT_TRUE(spill.Add({id, "name " + std::to_string(i), date, photo, ""}));
    expected[id].push_back(std::string(date) + "|name " + std::to_string(i) + "|" + photo);
  }
  ASSERT_TRUE(spill.StartReading());
  EXPECT_EQ(HiddenFiles(dir.path()).size(), 1u);  // named while it is read
  std::map<std::string, std::vector<std::string>> got;
  std::vector<std::string> order;
  views::SpillRow row;
  while (spill.Next(row)) {
    if (order.empty() || order.back() != row.id) order.emplace_back(row.id);
    got[std::string(row.id)].push_back(std::string(row.date) + "|" + std::string(row.name) + "|" +
                                       std::string(row.photo));
  }
  EXPECT_FALSE(spill.ReadFailed());
  EXPECT_EQ(got, expected);
  // Each person's rows together, the people by id.
  std::vector<std::string> sorted(ids.begin(), ids.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(order, sorted);
  spill.Remove();
  EXPECT_TRUE(HiddenFiles(dir.path()).empty());
}

TEST(PersonFileName, KeepsDigitsAndSmallLettersAndEscapesTheRest) {
  const std::pair<std::string, std::string> cases[] = {
      {"00001004", "00001004.html"},
      {"Ab", "_41b.html"},
      {"aB", "a_42.html"},
      {"_41b", "_5F41b.html"},
      {"", "_.html"},
      {"../x", "_2E_2E_2Fx.html"},
      {"\xE6\x97\xA5", "_E6_97_A5.html"},
      // Device names Windows keeps, in any case.
      {"con", "_63on.html"},
      {"lpt1", "_6Cpt1.html"},
      {"COM1", "_43_4F_4D1.html"},
      {"console", "console.html"},
  };
  for (const auto& [id, name] : cases) EXPECT_EQ(views::PersonFileName(id), name) << id;
}

TEST(PersonFileName, StaysApartOnACaseFoldingFileSystem) {
  std::vector<std::string> ids = {"ab", "Ab", "aB", "AB", "_41b", "_61b", "a_42", "4", "_34"};
  // Names a shell, a path or a parser would trip over.
  ids.insert(ids.end(), std::begin(kHostileFolders), std::end(kHostileFolders));
  // Long ids: cut and hashed, still apart.
  ids.push_back(std::string(300, 'x'));
  ids.push_back(std::string(299, 'x') + "X");
  ids.push_back(std::string(100, '/') + "a");
  ids.push_back(std::string(100, '/') + "b");
  std::set<std::string> folded;
  for (const std::string& id : ids) {
    std::string name = views::PersonFileName(id);
    EXPECT_LE(name.size(), 200u) << id;
    EXPECT_EQ(
        name.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_~."),
        std::string::npos)
        << name;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_TRUE(folded.insert(name).second) << id << " folds onto another id's page";
  }
}

const std::vector<AccessRecord> kRecords = {
    {"2013-05-21 14:30:00", "1", "Sato", "QUJD"},
    {"2013-05-20 09:00:00", "2", "Suzuki"},
    {"2013-04-02 08:00:00", "1", "Sato", "QUJD"},
    {"2013-04-01 07:00:00", "3", "Ito"},
};

TEST(PeoplePages, AStoppedJobLeavesNoSpill) {
  for (const std::string stop : {"progress 25", "progress 50", "progress 75"}) {
    AccessJob files(AccessFile(kRecords));
    ScriptedJob job;
    job.options.writePages = true;
    // The scan reports progress too: stop only once the months are written.
    bool converting = false;
    job.stopWhen = [&](const std::string& event) {
      converting = converting || event == "status 33";
      return converting && event == stop;
    };
    EXPECT_EQ(files.Run(job), JobResult::Stopped) << stop;
    EXPECT_TRUE(fs::exists(files.jobFolder / "people")) << stop;
    EXPECT_EQ(HiddenFiles(files.jobFolder), std::vector<std::string>{}) << stop;
  }
}

// Ids that differ only in bytes CP932 does not define read alike ("\uFFFD01")
// but are three people: three pages under names that tell them apart, three
// entries of the index, three rows of the day summary.
TEST(PeoplePages, IdsThatReadAlikeAreApartByTheirBytes) {
  const std::vector<std::string> ids = {
      "\xFD"
      "01",
      "\xFE"
      "01",
      "\x80"
      "01"};
  std::vector<AccessRecord> records;
  for (size_t i = 0; i < ids.size(); ++i) {
    records.push_back({"2013-05-21 14:3" + std::to_string(i) + ":00", ids[i], "Sato"});
  }
  AccessJob files(AccessFile(records));
  ScriptedJob job;
  job.options.writePages = true;
  job.options.writeSpreadsheets = true;
  ASSERT_EQ(files.Run(job), JobResult::Completed);

  std::set<std::string> pages;
  for (const auto& entry : fs::directory_iterator(files.jobFolder / "people")) {
    pages.insert(entry.path().filename().string());
  }
  EXPECT_EQ(pages, (std::set<std::string>{"_EF_BF_BD01-_8001.html", "_EF_BF_BD01-_FD01.html",
                                          "_EF_BF_BD01-_FE01.html"}));
  const std::string index = ReadFile(files.jobFolder / "index.html");
  for (const std::string& page : pages) {
    EXPECT_NE(index.find("href=\"people/" + page +
                         "\">\xEF\xBF\xBD"
                         "01</a>"),
              std::string::npos)
        << page;
  }
  const std::string days = ReadFile(files.jobFolder / "201305" / "201305-days.csv");
  size_t rows = 0;
  for (size_t at = 0; (at = days.find("\n2013-05-21,\xEF\xBF\xBD"
                                      "01,Sato,",
                                      at)) != std::string::npos;
       ++at) {
    ++rows;
  }
  EXPECT_EQ(rows, 3u) << days;
}

// The same bytes are the same person, and an id CP932 defines keeps the
// name it always had.
TEST(PersonFileName, BytesJoinTheNameOnlyWhereTheTextLosesThem) {
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"\xEF\xBF\xBD"
       "01",
       "\xFD"
       "01",
       "_EF_BF_BD01-_FD01.html"},
      {"\xE6\x97\xA5", "\x93\xFA", "_E6_97_A5.html"},
      {"01", "", "01.html"},
  };
  for (const auto& [id, bytes, name] : cases)
    EXPECT_EQ(views::PersonFileName(id, bytes), name) << id;
}

}  // namespace
