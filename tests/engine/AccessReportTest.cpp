// Access record files converted into monthly reports, end to end.
#include <gtest/gtest.h>

#include "support/AccessJob.h"
#include "support/Cp932Words.h"
#include "support/RecordFiles.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// The rule is as wide as the table: columns of 3, 21, 16 and 20 characters and three bars make 63,
// the same width as kHeads and each Line.
const std::string kRule(63, '=');
const std::string kHeads = " P |         Date        |       ID       |        Name        ";

// Expected texts are written with bare line feeds and converted once, here. A carriage return
// already in the text is kept, so passing finished CRLF text would double it.
std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// The text must not be longer than width: the subtraction is unsigned and would wrap to a huge
// count. "Sato" padded to 18 gets 14 blanks.
std::string Pad(const std::string& text, size_t width) {
  return text + std::string(width - text.size(), ' ');
}

// The mark is '@' for a record with a photo and a blank for one without. The date is not padded,
// so it must be the full 19 characters of "2013-05-21 14:30:00" for the bars to stay under those
// of kHeads.
std::string Line(char mark, const std::string& date, const std::string& id,
                 const std::string& name) {
  return std::string(" ") + mark + " | " + date + " | " + Pad(id, 14) + " | " + Pad(name, 18) +
         " \n";
}

// Six digits with leading zeros, so 4 becomes "000004". The buffer has room for any 32-bit int,
// sign and terminator included.
std::string Number(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%06d", value);
  return text;
}

// total is the number of valid records in the whole job and count that of this month. The English
// line prints count first: total 4 and count 2 give "Record: 000002 / 000004".
std::string EnglishReport(int total, int count, const std::string& lines) {
  return Crlf("\n***** Record Data Start *****\n\nRecord: " + Number(count) + " / " +
              Number(total) + "\n" + kRule + "\n" + kHeads + "\n" + kRule + "\n" + lines +
              "\n***** Record Data End *****\n\n");
}

// It takes its arguments in the same order as EnglishReport, so a test can swap one function for
// the other, but it prints the total first and the month's count in brackets after it. The column
// heads stay the same in both languages.
std::string JapaneseReport(int total, int count, const std::string& lines) {
  using namespace cp932;
  return Crlf("\n*****  " + kSousaRireki + "  *****\n\n" + kRirekiKensuu + ": " + Number(total) +
              " " + kKen + "(" + kUchi + " " + Number(count) + " " + kKen + ")\n" + kRule + "\n" +
              kHeads + "\n" + kRule + "\n" + lines + "\n*****  " + kRirekiShuuryou + "  *****\n\n");
}

// Records from three months, in the order a terminal writes them.
const std::vector<AccessRecord> kThreeMonths = {
    {"2012-03-10 08:00:00", "7", "Kato"},
    {"2013-04-02 09:15:00", "8", "Ito", "QUJD"},
    {"2013-05-01 10:00:00", "9", "Mori"},
    {"2013-05-21 14:30:00", "10", "Sato", "QQ=="},
};

// The records go in oldest first, so the expected order within 201305 shows that the job sorts
// them and does not just reverse its months.
TEST(AccessReports, ThreeMonthsNewestFirstInBothLanguages) {
  for (int language : {LANG_ENGLISH, LANG_JAPANESE}) {
    SCOPED_TRACE(language);
    AccessJob fixture(AccessFile(kThreeMonths));
    ScriptedJob job(language);
    ASSERT_EQ(fixture.Run(job), JobResult::Completed);

    // Both functions have the same signature, so the choice is a plain function pointer. The total
    // passed below stays 4 for each month; just the second number changes.
    auto report = language == LANG_ENGLISH ? EnglishReport : JapaneseReport;
    const fs::path& out = fixture.jobFolder;
    EXPECT_EQ(ReadFile(out / "201305" / "201305.txt"),
              report(4, 2,
                     Line('@', "2013-05-21 14:30:00", "10", "Sato") +
                         Line(' ', "2013-05-01 10:00:00", "9", "Mori")));
    EXPECT_EQ(ReadFile(out / "201304" / "201304.txt"),
              report(4, 1, Line('@', "2013-04-02 09:15:00", "8", "Ito")));
    EXPECT_EQ(ReadFile(out / "201203" / "201203.txt"),
              report(4, 1, Line(' ', "2012-03-10 08:00:00", "7", "Kato")));
    // The length is given because the literal would otherwise end at its first NUL. "QQ==" is one
    // group of four characters and still makes three bytes in the file, the last two zero.
    EXPECT_EQ(ReadFile(out / "201305" / "Photo" / "20130521143000.jpg"), std::string("A\0\0", 3));
    EXPECT_EQ(ReadFile(out / "201304" / "Photo" / "20130402091500.jpg"), "ABC");
    // The Photo folder is made only for a month that has a photo; the one record of 201203 has
    // none.
    EXPECT_FALSE(fs::exists(out / "201203" / "Photo"));
    // A month's report is written as tmp.txt until it is finished, so a completed job must leave
    // none behind.
    for (const char* month : {"201305", "201304", "201203"}) {
      EXPECT_FALSE(fs::exists(out / month / "tmp.txt"));
    }
    // The four steps in order: scan, sort, free-space check, reports.
    EXPECT_EQ(job.Only("status"),
              (std::vector<std::string>{"status 30", "status 31", "status 32", "status 33"}));
    // The announced number matches the records found, so no count question comes before the
    // closing box.
    EXPECT_EQ(job.Boxes(), (std::vector<std::string>{"box 37 info"}));
  }
}

TEST(AccessReports, ReportProgressSteps) {
  AccessJob fixture(AccessFile(kThreeMonths));
  ScriptedJob job;
  ASSERT_EQ(fixture.Run(job), JobResult::Completed);
  const std::vector<std::string> progress = job.Only("progress");
  // The scan reports progress of its own earlier in the list, so only the last four events are
  // compared. The subtraction relies on there being at least four.
  const std::vector<std::string> tail(progress.end() - 4, progress.end());
  // 0 at the start of the reports, 25, 50, 75 after the records, 100 at the end.
  EXPECT_EQ(tail, (std::vector<std::string>{"progress 25", "progress 50", "progress 75",
                                            "progress 100"}));
}

// The two files differ in nothing but their line ends, and the reports are compared byte for byte.
TEST(AccessReports, LfLineEndsAndCrLfGiveTheSameReports) {
  AccessJob crlf(AccessFile(kThreeMonths, -1, "\r\n"));
  AccessJob lf(AccessFile(kThreeMonths, -1, "\n"));
  ScriptedJob first, second;
  ASSERT_EQ(crlf.Run(first), JobResult::Completed);
  ASSERT_EQ(lf.Run(second), JobResult::Completed);
  EXPECT_EQ(ReadFile(crlf.jobFolder / "201305" / "201305.txt"),
            ReadFile(lf.jobFolder / "201305" / "201305.txt"));
}

// Both records fall in January, so grouping by the month number alone would merge them into one
// folder.
TEST(AccessReports, SameMonthOfTwoYearsMakesTwoFolders) {
  AccessJob fixture(
      AccessFile({{"2012-01-05 00:00:00", "1", "A"}, {"2013-01-05 00:00:00", "2", "B"}}));
  ScriptedJob job;
  ASSERT_EQ(fixture.Run(job), JobResult::Completed);
  EXPECT_TRUE(fs::exists(fixture.jobFolder / "201301" / "201301.txt"));
  EXPECT_TRUE(fs::exists(fixture.jobFolder / "201201" / "201201.txt"));
}

// The count question, its answers and what the reports then say.
TEST(CountQuestion, MismatchAnsweredYesAndNo) {
  // Five records are announced and five written, but two have impossible dates, which leaves three
  // valid ones and brings up the question. The photo stands under a refused record: if it were
  // credited to the record before it, the first report line would carry '@' and a Photo folder
  // would appear.
  const std::string file = AccessFile(
      {
          {"2013-05-21 14:30:00", "1", "A"},
          {"2013-02-30 10:00:00", "2", "BadDay", "QUJD"},  // no such day; its photo marks nothing
          {"2013-05-20 14:30:00", "3", "C"},
          {"2013-0X-20 14:30:00", "4", "Letter"},
          {"2013-05-19 14:30:00", "5", "E"},
      },
      5);
  for (MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
    SCOPED_TRACE(answer == MessageAnswer::Yes ? "Yes" : "No");
    AccessJob fixture(file);
    ScriptedJob job;
    job.answer = answer;
    const JobResult result = fixture.Run(job);
    // The announced and the valid number follow the message, each on a line of its own.
    EXPECT_EQ(job.lastQuestion, job.Job().Message(MSG_COUNT_QUESTION) +
                                    u"Total record number : 5\n" + u"Validity record number : 3\n");
    if (answer == MessageAnswer::Yes) {
      ASSERT_EQ(result, JobResult::Completed);
      // After a Yes the report gives 3 as its total, the valid records, and no longer the
      // announced 5.
      EXPECT_EQ(ReadFile(fixture.jobFolder / "201305" / "201305.txt"),
                EnglishReport(3, 3,
                              Line(' ', "2013-05-21 14:30:00", "1", "A") +
                                  Line(' ', "2013-05-20 14:30:00", "3", "C") +
                                  Line(' ', "2013-05-19 14:30:00", "5", "E")));
      EXPECT_FALSE(fs::exists(fixture.jobFolder / "201305" / "Photo"));
    } else {
      // A No ends the job as failed but shows no error box after the question. The question comes
      // before the job folder is made, so nothing is left on disk.
      EXPECT_EQ(result, JobResult::Failed);
      EXPECT_EQ(job.Boxes(), (std::vector<std::string>{"box question"}));
      EXPECT_FALSE(fs::exists(fixture.jobFolder));
    }
  }
}

// Two records are announced and one is there, which is enough to bring up the question; the two
// number lines must follow the job's language as the message does.
TEST(CountQuestion, JapaneseQuestionText) {
  AccessJob fixture(AccessFile({{"2013-05-21 14:30:00", "1", "A"}}, 2));
  ScriptedJob job(LANG_JAPANESE);
  job.answer = MessageAnswer::No;
  EXPECT_EQ(fixture.Run(job), JobResult::Failed);
  EXPECT_EQ(job.lastQuestion, job.Job().Message(MSG_COUNT_QUESTION) + u"トータル履歴件数 : 2\n" +
                                  u"有効履歴件数 : 1\n");
}

TEST(CountQuestion, ProgressRisesWithValidRecords) {
  std::vector<AccessRecord> records;
  for (int i = 0; i < 150; ++i) {
    char time[32];
    // Each record gets its own valid minute: record 149 becomes "2013-05-03 02:29:00". None is
    // refused, so the scan counts all 150.
    std::snprintf(time, sizeof time, "2013-05-%02d %02d:%02d:00", 1 + i / 60, (i / 60) % 24,
                  i % 60);
    records.push_back({time, std::to_string(i), "N"});
  }
  AccessJob fixture(AccessFile(records, 200));
  ScriptedJob job;
  job.answer = MessageAnswer::No;
  EXPECT_EQ(fixture.Run(job), JobResult::Failed);
  // Progress is measured against the announced 200, so 150 valid records end at 75. Two records
  // make one percent, and each percent is reported once. The No then ends the job before status
  // 31.
  std::vector<std::string> expected = {"status 30", "progress 0"};
  for (int pos = 1; pos <= 75; ++pos) expected.push_back("progress " + std::to_string(pos));
  expected.push_back("box question");
  expected.push_back("done -1");
  EXPECT_EQ(job.events, expected);
}

TEST(CountQuestion, MoreRecordsThanAnnouncedAreAllCounted) {
  // The announced 1 is no upper limit: the scan goes on to the end and finds four records, and the
  // reports use 4 as their total.
  AccessJob fixture(AccessFile(kThreeMonths, 1));
  ScriptedJob job;
  ASSERT_EQ(fixture.Run(job), JobResult::Completed);
  EXPECT_EQ(job.lastQuestion, job.Job().Message(MSG_COUNT_QUESTION) + u"Total record number : 1\n" +
                                  u"Validity record number : 4\n");
  EXPECT_EQ(ReadFile(fixture.jobFolder / "201203" / "201203.txt"),
            EnglishReport(4, 1, Line(' ', "2012-03-10 08:00:00", "7", "Kato")));
}

TEST(CountQuestion, NoValidRecordAnsweredYesWritesAnEmptyJobFolder) {
  // The photo comes before any time line and the time is not in the full date form, so neither
  // counts. With 2 announced and 0 valid, a Yes still makes the job folder, but there is no month
  // to put in it.
  AccessJob fixture("Return(result=\"success\" total=\"2\"\nphoto=\"QUJD\"\ntime=\"19990101\"\n)");
  ScriptedJob job;
  ASSERT_EQ(fixture.Run(job), JobResult::Completed);
  EXPECT_EQ(job.lastQuestion, job.Job().Message(MSG_COUNT_QUESTION) + u"Total record number : 2\n" +
                                  u"Validity record number : 0\n");
  ASSERT_TRUE(fs::is_directory(fixture.jobFolder));
  EXPECT_TRUE(fs::is_empty(fixture.jobFolder));
  EXPECT_EQ(job.Boxes().back(), "box 37 info");
}

// Announced numbers and first lines the scan refuses.
TEST(RecordScan, Refusals) {
  struct Case {
    std::string firstLine;
    int message;
  };
  // A missing total is answered like a broken file, with 13. An empty or lettered number gets the
  // same message as 0, and a negative one has its own.
  const Case cases[] = {
      {"Return(result=\"success\" count=\"3\"", 13},
      {"Return(result=\"success\" total=\"0\"", 21},
      {"Return(result=\"success\" total=\"\"", 21},
      {"Return(result=\"success\" total=\"abc\"", 21},
      {"Return(result=\"success\" total=\"-5\"", 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstLine);
    // A good record follows each first line, so the refusal can only come from the first line
    // itself.
    AccessJob fixture(c.firstLine + "\ntime=\"2013-05-21 14:30:00\" id=\"1\" name=\"A\"\n)");
    ScriptedJob job;
    EXPECT_EQ(fixture.Run(job), JobResult::Failed);
    EXPECT_EQ(job.Boxes(),
              (std::vector<std::string>{"box " + std::to_string(c.message) + " error"}));
    EXPECT_FALSE(fs::exists(fixture.jobFolder));
  }
}

TEST(RecordScan, AnAbsurdAnnouncedNumberCostsNothing) {
  // The number does not fit an int and is held at the largest one, 2147483647, as the question
  // shows. The four records are still counted.
  AccessJob fixture(AccessFile(kThreeMonths, 99999999999LL));
  ScriptedJob job;
  job.answer = MessageAnswer::No;
  EXPECT_EQ(fixture.Run(job), JobResult::Failed);
  EXPECT_EQ(job.lastQuestion, job.Job().Message(MSG_COUNT_QUESTION) +
                                  u"Total record number : 2147483647\n" +
                                  u"Validity record number : 4\n");
}

TEST(RecordScan, BrokenLinesNeverCrash) {
  // No line here may count as a valid record, not even the last time line, which is complete but
  // stands behind a 0x1A byte. The length 29 keeps the part of the literal after its NUL.
  const std::string file =
      std::string("Return(result=\"success\" total=\"3\"\r\n") +
      "photo=\"QUJD\"\r\n" +                                   // before any time line
      "time=\"2013-05-21 14:3\r\n" +                           // cut short
      std::string("time=\"2013-05-21\0 14:30:00\"\r\n", 29) +  // NUL inside the key's value
      std::string(70000, 'z') + "\r\n" + "\x1A" + "time=\"2013-05-21 14:30:00\"\r\n)";
  // Copying by pointer and length keeps what follows the NUL; from the pointer alone the text
  // would end there.
  AccessJob fixture(std::string(file.data(), file.size()));
  ScriptedJob job;
  job.answer = MessageAnswer::No;
  EXPECT_EQ(fixture.Run(job), JobResult::Failed);
  EXPECT_EQ(job.lastQuestion, job.Job().Message(MSG_COUNT_QUESTION) + u"Total record number : 3\n" +
                                  u"Validity record number : 0\n");
}

// A stop at each point of an access record job: the result and what stays on disk.
TEST(AccessStops, AtEveryPoint) {
  // stopAt is the event at which the job is told to stop; the other fields describe the disk
  // afterwards.
  struct Case {
    const char* stopAt;
    bool jobFolder;
    std::vector<std::string> reports;  // finished reports
    const char* openMonth;             // month folder left with tmp.txt, or ""
  };
  const Case cases[] = {
      {"progress 25", false, {}, ""},                         // during the scan
      {"status 31", false, {}, ""},                           // during the sort
      {"status 32", false, {}, ""},                           // during the free-space check
      {"status 33", true, {}, "201305"},                      // after the first record
      {"progress 75", true, {"201305", "201304"}, "201203"},  // after the last record
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stopAt);
    AccessJob fixture(AccessFile(kThreeMonths));
    ScriptedJob job;
    // With four records "progress 75" comes up twice, first in the scan and again in the reports.
    // That case must wait for status 33, or it would stop in the scan with no job folder made. The
    // other cases stop at the first match.
    bool reportsStarted = false;
    job.stopWhen = [&](const std::string& event) {
      if (event == "status 33") reportsStarted = true;
      const bool inReports = std::string(c.stopAt) == "progress 75";
      return event == c.stopAt && (!inReports || reportsStarted);
    };
    EXPECT_EQ(fixture.Run(job), JobResult::Stopped);
    // A stop is silent: unlike a failure or a completed job, it shows no box at all.
    EXPECT_EQ(job.Boxes(), std::vector<std::string>{});
    EXPECT_TRUE(job.lastQuestion.empty());
    EXPECT_EQ(fs::exists(fixture.jobFolder), c.jobFolder);
    for (const std::string& month : c.reports) {
      EXPECT_TRUE(fs::exists(fixture.jobFolder / month / (month + ".txt"))) << month;
    }
    // The month being written when the stop came keeps its tmp.txt and has no report under the
    // final name, so a half-written report cannot be taken for a finished one.
    if (*c.openMonth) {
      const fs::path open = fixture.jobFolder / c.openMonth;
      EXPECT_TRUE(fs::exists(open / "tmp.txt"));
      EXPECT_FALSE(fs::exists(open / (std::string(c.openMonth) + ".txt")));
    }
  }
}

}  // namespace
