// The optional spreadsheets and photo pages, end to end: a generated record
// file converted with them on, the CSV read back by a strict parser.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "support/AccessJob.h"
#include "support/Csv.h"
#include "support/RecordFiles.h"
#include "views/DaySummary.h"
#include "views/ViewText.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

using Rows = std::vector<std::vector<std::string>>;

const std::string kBom = "\xEF\xBB\xBF";
// U+FFFD in UTF-8, expected in place of each byte that CP932 cannot decode.
const std::string kReplacement = "\xEF\xBF\xBD";
// A name that is markup: the CSV must carry it unchanged, the pages must escape it.
const std::string kHostile = "<img src=x onerror=alert(1)>";

// Runs the job with both outputs on; the job must complete.
void RunWithViews(AccessJob& files, ScriptedJob& job) {
  job.options.writeSpreadsheets = true;
  job.options.writePages = true;
  // A failed ASSERT leaves only this helper, so the calling test still goes on to its own checks.
  ASSERT_EQ(files.Run(job), JobResult::Completed);
}

// A CSV file of the job: its byte-order mark checked and its rows parsed.
Rows ReadCsv(const fs::path& path) {
  const std::string text = ReadFile(path);
  EXPECT_EQ(text.substr(0, kBom.size()), kBom) << path;
  // The min keeps substr in range: on a file shorter than the mark it would otherwise throw
  // instead of letting the test report the failure.
  const auto rows = ParseCsv(std::string_view(text).substr(std::min(kBom.size(), text.size())));
  EXPECT_TRUE(rows.has_value()) << "not RFC 4180: " << path;
  return rows.value_or(Rows{});
}

// Oldest first, with one record in April and seven in May; the page test counts on those numbers.
// Every id is different, so each record also gives one page under people.
const std::vector<AccessRecord> kHostileRecords = {
    {"2013-04-30 23:00:00", "15", "O'Neil", "QUJD"},
    {"2013-05-17 08:00:00", "14", kHostile},
    {"2013-05-18 08:00:00", "13",
     "A\x80"
     "B\xFD\x81 x"},
    {"2013-05-19 08:00:00", "12", "\x93\x63\x92\x86", "QQ=="},  // 田中 in CP932
    {"2013-05-20 12:00:00", "11", "Line\rBreak"},
    {"2013-05-20 18:00:00", "-5", "@cmd"},
    {"2013-05-21 09:00:00", "+81", "=SUM(A1:A9)"},
    {"2013-05-21 14:30:00", "10", "Sato, Taro", "QUJD"},
};

TEST(Spreadsheets, RowsReadBackAsTheRecordsNewestFirst) {
  AccessJob files(AccessFile(kHostileRecords));
  ScriptedJob job;
  RunWithViews(files, job);
  const Rows may = ReadCsv(files.jobFolder / "201305" / "201305.csv");
  // The file's order reversed. A cell that starts with '=', '+', '-' or '@' gets an apostrophe in
  // front, so that a spreadsheet shows it as text and runs no formula; this holds for ids too, as
  // "-5" becomes "'-5". In the name of id 13, 0x81 would lead a two-byte character, but the space
  // after it cannot complete one: the byte is replaced and the space stays.
  const Rows expected = {
      {"Date", "Time", "ID", "Name", "Photo"},
      {"2013-05-21", "14:30:00", "10", "Sato, Taro", "Photo/20130521143000.jpg"},
      {"2013-05-21", "09:00:00", "'+81", "'=SUM(A1:A9)", ""},
      {"2013-05-20", "18:00:00", "'-5", "'@cmd", ""},
      {"2013-05-20", "12:00:00", "11", "Line\rBreak", ""},
      {"2013-05-19", "08:00:00", "12", "\xE7\x94\xB0\xE4\xB8\xAD", "Photo/20130519080000.jpg"},
      {"2013-05-18", "08:00:00", "13",
       "A" + kReplacement + "B" + kReplacement + kReplacement + " x", ""},
      {"2013-05-17", "08:00:00", "14", kHostile, ""},
  };
  EXPECT_EQ(may, expected);
  const Rows april = ReadCsv(files.jobFolder / "201304" / "201304.csv");
  ASSERT_EQ(april.size(), 2u);
  EXPECT_EQ(april[1], (std::vector<std::string>{"2013-04-30", "23:00:00", "15", "O'Neil",
                                                "Photo/20130430230000.jpg"}));
  // The photo cell is a path relative to the month's folder, so joined to that folder it must lead
  // to a real file.
  EXPECT_TRUE(fs::is_regular_file(files.jobFolder / "201304" / april[1][4]));
}

TEST(Spreadsheets, FieldsSurviveTheRoundTrip) {
  // Values the record file cannot carry (a double quote, LF) still make
  // valid fields.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "plain"},
      {"a,b", "a,b"},
      {"say \"hi\"", "say \"hi\""},
      {"two\r\nlines", "two\r\nlines"},
      {"=1+2", "'=1+2"},
      {"+1", "'+1"},
      {"-1", "'-1"},
      {"@x", "'@x"},
      {"\tx", "'\tx"},
      {"", ""},
      {"a=b", "a=b"},
  };
  // All rows are appended to one string and parsed together, so a badly quoted field would also
  // upset the rows after it. Only the first character decides about the apostrophe: "=1+2" gets
  // one, "a=b" does not.
  std::string text;
  for (const auto& [value, expected] : cases) {
    // The second field shows that the value ended where it should, and keeps the row of the empty
    // value from being a blank line.
    views::CsvRow(text).Field(value).Field("end").End();
  }
  const auto rows = ParseCsv(text);
  ASSERT_TRUE(rows.has_value());
  // A line break inside a value must not split its row; the equal count also keeps the index below
  // in range.
  ASSERT_EQ(rows->size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ((*rows)[i], (std::vector<std::string>{cases[i].second, "end"})) << cases[i].first;
  }
}

TEST(Spreadsheets, JapaneseHeadsFromTheCatalogue) {
  AccessJob files(AccessFile({{"2013-05-21 14:30:00", "1", "Sato"}}));
  ScriptedJob job(LANG_JAPANESE);
  RunWithViews(files, job);
  // Compared byte for byte with UTF-8 output, so these literals need the source compiled as UTF-8.
  EXPECT_EQ(ReadCsv(files.jobFolder / "201305" / "201305.csv")[0],
            (std::vector<std::string>{"日付", "時刻", "ID", "氏名", "写真"}));
  EXPECT_EQ(ReadCsv(files.jobFolder / "201305" / "201305-days.csv")[0],
            (std::vector<std::string>{"日付", "ID", "氏名", "最初の時刻", "最後の時刻", "件数"}));
}

struct DayCase {
  const char* name;
  std::vector<AccessRecord> records;
  // The key, such as "201305", is both the month's folder and the start of its file name. Only
  // months listed here are read.
  std::map<std::string, Rows> days;  // month -> rows after the header
};

// ManyADayNamedAsTheLatest gives its five records out of time order: the row runs from 07:00:00 to
// 23:59:59 and takes the name "New" from the latest. In SortedByDateThenId numeric ids go by
// value, so 7 comes before 10; 007 goes before its equal 7, and A1 after the numbers.
const DayCase kDayCases[] = {
    {"AcrossMidnight",
     {{"2013-05-20 23:59:59", "1", "Ann"}, {"2013-05-21 00:00:00", "1", "Ann"}},
     {{"201305",
       {{"2013-05-20", "1", "Ann", "23:59:59", "23:59:59", "1"},
        {"2013-05-21", "1", "Ann", "00:00:00", "00:00:00", "1"}}}}},
    {"AcrossTheMonthsMidnight",
     {{"2013-04-30 23:59:59", "1", "Ann"}, {"2013-05-01 00:00:00", "1", "Ann"}},
     {{"201304", {{"2013-04-30", "1", "Ann", "23:59:59", "23:59:59", "1"}}},
      {"201305", {{"2013-05-01", "1", "Ann", "00:00:00", "00:00:00", "1"}}}}},
    {"OneRecordADay",
     {{"2013-05-03 10:00:00", "2", "Bo"},
      {"2013-05-01 08:00:00", "2", "Bo"},
      {"2013-05-02 09:00:00", "2", "Bo"}},
     {{"201305",
       {{"2013-05-01", "2", "Bo", "08:00:00", "08:00:00", "1"},
        {"2013-05-02", "2", "Bo", "09:00:00", "09:00:00", "1"},
        {"2013-05-03", "2", "Bo", "10:00:00", "10:00:00", "1"}}}}},
    {"ManyADayNamedAsTheLatest",
     {{"2013-05-10 12:00:00", "3", "Old"},
      {"2013-05-10 07:00:00", "3", "Old"},
      {"2013-05-10 23:59:59", "3", "New"},
      {"2013-05-10 12:00:01", "3", "Old"},
      {"2013-05-10 18:30:00", "3", "Old"}},
     {{"201305", {{"2013-05-10", "3", "New", "07:00:00", "23:59:59", "5"}}}}},
    {"SortedByDateThenId",
     {{"2013-05-11 08:00:00", "10", "Ten"},
      {"2013-05-11 09:00:00", "7", "Seven"},
      {"2013-05-11 10:00:00", "A1", "Letter"},
      {"2013-05-11 11:00:00", "007", "Zeros"},
      {"2013-05-10 08:00:00", "10", "Ten"}},
     {{"201305",
       {{"2013-05-10", "10", "Ten", "08:00:00", "08:00:00", "1"},
        {"2013-05-11", "007", "Zeros", "11:00:00", "11:00:00", "1"},
        {"2013-05-11", "7", "Seven", "09:00:00", "09:00:00", "1"},
        {"2013-05-11", "10", "Ten", "08:00:00", "08:00:00", "1"},
        {"2013-05-11", "A1", "Letter", "10:00:00", "10:00:00", "1"}}}}},
};

TEST(DaySummary, PersonsAndDays) {
  for (const DayCase& c : kDayCases) {
    SCOPED_TRACE(c.name);
    AccessJob files(AccessFile(c.records));
    ScriptedJob job;
    RunWithViews(files, job);
    for (const auto& [month, rows] : c.days) {
      Rows read = ReadCsv(files.jobFolder / month / (month + "-days.csv"));
      ASSERT_FALSE(read.empty());
      EXPECT_EQ(read[0], (std::vector<std::string>{"Date", "ID", "Name", "First time", "Last time",
                                                   "Records"}));
      // The heads are the same for every case and checked above; what is left compares directly
      // with the case's rows.
      read.erase(read.begin());
      EXPECT_EQ(read, rows) << month;
    }
  }
}

TEST(DaySummary, ADayThatComesBackIsOneRow) {
  views::DaySummary summary;
  // Digits are year, month, day, hour, minute and second, two each: 130510120000 is 2013-05-10
  // 12:00:00. The 10th returns after the 11th, and its two records must still be summed into one
  // row.
  for (const char16_t* date : {u"130510120000", u"130511080000", u"130510070000"}) {
    views::ViewRecord record;
    record.time = platform::RecordTime::FromDigits(date);
    record.id = "1";
    record.name = "Ann";
    summary.Add(record);
  }
  views::ViewTexts texts;
  const auto rows = ParseCsv(summary.Text(texts).substr(kBom.size()));
  ASSERT_TRUE(rows.has_value());
  EXPECT_EQ(*rows, (Rows{{"", "", "", "", "", ""},
                         {"2013-05-10", "1", "Ann", "07:00:00", "12:00:00", "2"},
                         {"2013-05-11", "1", "Ann", "08:00:00", "08:00:00", "1"}}));
}

TEST(DaySummary, AReturningDaysTieKeepsTheFirstName) {
  // Both rows of the person end at the same second: the name given first stays.
  views::DaySummary summary;
  // "First" and "Second" tie for the day's last time, 12:00:00, so "First" stays. "Third" comes
  // later in the input but is earlier in the day: it moves the first time to 09:00:00 and leaves
  // the name alone. That makes three records.
  const std::pair<const char16_t*, const char*> records[] = {{u"130510120000", "First"},
                                                             {u"130511080000", "Other"},
                                                             {u"130510120000", "Second"},
                                                             {u"130510090000", "Third"}};
  for (const auto& [date, name] : records) {
    views::ViewRecord record;
    record.time = platform::RecordTime::FromDigits(date);
    record.id = "1";
    record.name = name;
    summary.Add(record);
  }
  const auto rows = ParseCsv(summary.Text(views::ViewTexts{}).substr(kBom.size()));
  ASSERT_TRUE(rows.has_value());
  // The heading row is written with default texts too, so the 10th is row 1 and the 11th row 2.
  ASSERT_EQ(rows->size(), 3U);
  EXPECT_EQ((*rows)[1],
            (std::vector<std::string>{"2013-05-10", "1", "First", "09:00:00", "12:00:00", "3"}));
}

TEST(PhotoPages, ValuesAreEscapedAndPhotosLinked) {
  AccessJob files(AccessFile(kHostileRecords));
  ScriptedJob job;
  RunWithViews(files, job);
  const std::string page = ReadFile(files.jobFolder / "201305" / "201305.html");
  EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
  // Finding the escaped form is not enough: the raw tag must be absent as well, in case the name
  // is written in more than one place.
  EXPECT_EQ(page.find("<img src=x"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_NE(ReadFile(files.jobFolder / "201304" / "201304.html").find("O&#39;Neil"),
            std::string::npos);
  EXPECT_NE(page.find("Access records 2013-05<small>Records: 7</small>"), std::string::npos);
  // The link and the image use the same path, relative to the month's folder where the page lies.
  for (const char* photo : {"Photo/20130521143000.jpg", "Photo/20130519080000.jpg"}) {
    EXPECT_NE(page.find(std::string("<a href=\"") + photo + "\"><img src=\"" + photo +
                        "\" loading=\"lazy\""),
              std::string::npos)
        << photo;
  }
  const std::string index = ReadFile(files.jobFolder / "index.html");
  const size_t may = index.find("<a href=\"201305/201305.html\">2013-05</a></td><td>7</td>");
  const size_t april = index.find("<a href=\"201304/201304.html\">2013-04</a></td><td>1</td>");
  EXPECT_NE(may, std::string::npos);
  EXPECT_NE(april, std::string::npos);
  // npos is the largest size_t, so a missing April would pass this comparison; the check before it
  // rules that out.
  EXPECT_LT(may, april);  // newest first
}

std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).generic_string();
    // Folders are entries too, so a folder that is new but empty still shows as a difference
    // between two trees.
    files[name] = entry.is_regular_file() ? ReadFile(entry.path()) : std::string("(folder)");
  }
  return files;
}

TEST(Views, OffWritesNothingNewAndOnChangesNoOtherFile) {
  for (int language : {LANG_ENGLISH, LANG_JAPANESE}) {
    AccessJob plain(AccessFile(kHostileRecords));
    ScriptedJob off(language);
    ASSERT_EQ(plain.Run(off), JobResult::Completed);
    AccessJob extended(AccessFile(kHostileRecords));
    ScriptedJob on(language);
    RunWithViews(extended, on);
    // The views must not show in what the job reports: the events are the same, in the same order,
    // with them on or off.
    EXPECT_EQ(off.events, on.events);

    std::map<std::string, std::string> withViews = Tree(extended.jobFolder);
    const std::set<std::string> added = {
        "index.html", "201305/201305.csv", "201305/201305-days.csv", "201305/201305.html",
        "201304/201304.csv", "201304/201304-days.csv", "201304/201304.html", "people",
        // One page per id: "+81" and "-5" keep only their digits as they are.
        "people/10.html", "people/11.html", "people/12.html", "people/13.html", "people/14.html",
        "people/15.html", "people/_2B81.html", "people/_2D5.html"};
    // erase returns 1 only if the entry was there. With all the added names taken out, the rest
    // must equal the plain job's tree in names and bytes, so an unlisted new file fails the test
    // too.
    for (const std::string& name : added) EXPECT_EQ(withViews.erase(name), 1u) << name;
    EXPECT_EQ(Tree(plain.jobFolder), withViews);
  }
}

TEST(Views, EachOptionAlone) {
  for (bool spreadsheets : {true, false}) {
    AccessJob files(AccessFile(kHostileRecords));
    ScriptedJob job;
    // Exactly one option is on in each round. The index belongs to the pages, so it must be
    // missing when only spreadsheets are written.
    job.options.writeSpreadsheets = spreadsheets;
    job.options.writePages = !spreadsheets;
    ASSERT_EQ(files.Run(job), JobResult::Completed);
    EXPECT_EQ(fs::exists(files.jobFolder / "201305" / "201305.csv"), spreadsheets);
    EXPECT_EQ(fs::exists(files.jobFolder / "201305" / "201305-days.csv"), spreadsheets);
    EXPECT_EQ(fs::exists(files.jobFolder / "201305" / "201305.html"), !spreadsheets);
    EXPECT_EQ(fs::exists(files.jobFolder / "index.html"), !spreadsheets);
  }
}

TEST(Views, AFileThatCannotBeWrittenFailsTheJob) {
  // A folder where index.html belongs, made while the first month is written.
  AccessJob files(AccessFile(kHostileRecords));
  ScriptedJob job;
  job.options.writePages = true;
  bool converting = false;
  // The progress event counts only once the status event has been seen, so the same progress value
  // reported earlier does nothing. Should it come again later, create_directories accepts a folder
  // that already exists.
  job.onEvent = [&](const std::string& event) {
    if (event == "status 33") converting = true;
    if (converting && event == "progress 12") {
      fs::create_directories(files.jobFolder / "index.html");
    }
  };
  EXPECT_EQ(files.Run(job), JobResult::Failed);
  // The whole list is compared, so a second error box would fail the test as well.
  EXPECT_EQ(job.BoxIds(MessageKind::Error), std::vector<int>{MSG_WORK_FILE_NOT_OPENED});
  EXPECT_TRUE(job.BoxIds(MessageKind::Completion).empty());
}

}  // namespace
