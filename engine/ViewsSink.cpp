/*
 * Feeds the month step's records to the optional views. The factory at the end returns no sink
 * when no view is turned on; otherwise it gathers options, texts, file labels and job facts and
 * hands them to one sink object. That object passes each month and record first to the month views
 * and then, if the job writes them, to the workbooks. A false from either ends the call at once,
 * and the error code is then asked of the two in the same order. The closing call completes the
 * shared workbook before the index page, and only its success makes a front page available.
 */
#include "engine/ViewsSink.h"

#include "engine/KorvelJob.h"
#include "engine/OutputNames.h"
#include "engine/ViewsJobInfo.h"
#include "platform/Paths.h"
#include "platform/Utf.h"
#include "views/JobViews.h"
#include "views/RecordWorkbooks.h"
#include "views/SourceLabels.h"
#include "views/ViewNames.h"
#include "views/ViewText.h"

namespace {

// The texts that came with the attendance book: its own and the index's sizes.
template <typename Text>
void AddBookTexts(views::ViewTexts& texts, const Text& text) {
  texts.weekday = text(MSG_VIEW_WEEKDAY);
  texts.firstPassage = text(MSG_VIEW_FIRST_PASSAGE);
  texts.lastPassage = text(MSG_VIEW_LAST_PASSAGE);
  texts.stay = text(MSG_VIEW_STAY);
  texts.stayHours = text(MSG_VIEW_STAY_HOURS);
  texts.lateNight = text(MSG_VIEW_LATE_NIGHT);
  texts.lateNightHours = text(MSG_VIEW_LATE_NIGHT_HOURS);
  texts.passages = text(MSG_VIEW_PASSAGES);
  texts.flags = text(MSG_VIEW_FLAGS);
  texts.onePassage = text(MSG_VIEW_ONE_PASSAGE);
  texts.over16Hours = text(MSG_VIEW_OVER_16_HOURS);
  texts.daysWorked = text(MSG_VIEW_DAYS_WORKED);
  texts.periods = text(MSG_VIEW_PERIODS);
  texts.flaggedPeriods = text(MSG_VIEW_FLAGGED_PERIODS);
  texts.attendance = text(MSG_VIEW_ATTENDANCE);
  texts.totals = text(MSG_VIEW_TOTALS);
  // The seven weekday message ids must stay consecutive, starting with Sunday: weekdays[3] is read
  // from MSG_VIEW_SUNDAY + 3.
  for (int day = 0; day < 7; ++day) texts.weekdays[day] = text(MSG_VIEW_SUNDAY + day);
  texts.seal = text(MSG_VIEW_SEAL);
  texts.periodRule = text(MSG_VIEW_PERIOD_RULE);
  texts.total = text(MSG_VIEW_TOTAL);
  texts.fileSize = text(MSG_VIEW_FILE_SIZE);
  texts.bytes = text(MSG_VIEW_BYTES);
  texts.noPeriod = text(MSG_VIEW_NO_PERIOD);
}

views::ViewTexts MakeViewTexts(const CKorvelJob& job) {
  // Message texts are converted to UTF-8 here, once for the whole job; AddBookTexts receives this
  // same lambda.
  auto text = [&](int id) { return platform::ToUtf8(job.Message(id)); };
  views::ViewTexts texts;
  texts.date = text(MSG_VIEW_DATE);
  texts.time = text(MSG_VIEW_TIME);
  texts.id = text(MSG_VIEW_ID);
  texts.name = text(MSG_VIEW_NAME);
  texts.photo = text(MSG_VIEW_PHOTO);
  texts.firstTime = text(MSG_VIEW_FIRST_TIME);
  texts.lastTime = text(MSG_VIEW_LAST_TIME);
  texts.records = text(MSG_VIEW_RECORDS);
  texts.month = text(MSG_VIEW_MONTH);
  texts.pageTitle = text(MSG_VIEW_PAGE_TITLE);
  texts.indexTitle = text(MSG_VIEW_INDEX_TITLE);
  texts.spreadsheet = text(MSG_VIEW_SPREADSHEET);
  texts.daySummary = text(MSG_VIEW_DAY_SUMMARY);
  texts.language = text(MSG_VIEW_PAGE_LANGUAGE);
  texts.source = text(MSG_VIEW_SOURCE);
  texts.people = text(MSG_VIEW_PEOPLE);
  texts.previousMonth = text(MSG_VIEW_PREVIOUS_MONTH);
  texts.nextMonth = text(MSG_VIEW_NEXT_MONTH);
  texts.firstDate = text(MSG_VIEW_FIRST_DATE);
  texts.lastDate = text(MSG_VIEW_LAST_DATE);
  texts.daysPresent = text(MSG_VIEW_DAYS_PRESENT);
  texts.recordsPerDay = text(MSG_VIEW_RECORDS_PER_DAY);
  texts.recordsPerMonth = text(MSG_VIEW_RECORDS_PER_MONTH);
  texts.size = text(MSG_VIEW_SIZE);
  texts.converted = text(MSG_VIEW_CONVERTED);
  texts.report = text(MSG_VIEW_REPORT);
  texts.userList = text(MSG_VIEW_USER_LIST);
  texts.workbook = text(MSG_VIEW_WORKBOOK);
  texts.recordsSheet = text(MSG_VIEW_RECORDS_SHEET);
  texts.daysSheet = text(MSG_VIEW_DAYS_SHEET);
  texts.span = text(MSG_VIEW_SPAN);
  AddBookTexts(texts, text);
  return texts;
}

class ViewsSink final : public RecordSink {
 public:
  // labels: the record files' labels, which rows of a job of several end with.
  ViewsSink(views::ViewOptions options, views::ViewTexts texts, const SinkJob& job,
            std::vector<std::string> labels, views::JobInfo info)
      : m_Workbooks(options.workbooks ? std::make_unique<views::RecordWorkbooks>(
                                            options.sources, texts, job.jobFolder)
                                      : nullptr),
        m_Views(options, std::move(texts)),
        m_JobFolder(job.jobFolder),
        m_Sources(options.sources ? std::move(labels) : std::vector<std::string>()),
        m_bPages(options.pages),
        m_PhotoLinkStart(platform::ToUtf8(kPhotoFolderName) + views::kLinkSeparator) {
    // Done in the constructor, so the job's facts are in place before the first BeginMonth.
    m_Views.DescribeJob(std::move(info));
  }

  bool BeginMonth(const std::u16string& monthFolder, platform::MonthKey month,
                  long long count) override {
    return m_Views.BeginMonth(monthFolder, month, count) &&
           (!m_Workbooks || m_Workbooks->BeginMonth(monthFolder, month));
  }

  // Refills the one m_Record for both writers. Each field has to be set or cleared on every call,
  // or the previous record's value would show through.
  bool AddRecord(const SinkRecord& record) override {
    m_Record.time = record.time;
    views::AssignRecordText(m_Record.id, record.id);
    m_Record.idBytes.clear();
    // The original bytes are kept only when AssignRecordText changed the id; an empty idBytes
    // means that id already holds them as they were.
    if (m_Record.id != record.id) m_Record.idBytes.assign(record.id);
    views::AssignRecordText(m_Record.name, record.name);
    // Points into m_Sources, which stays unchanged after construction, so the pointer remains
    // good. record.source must be an index into the labels, which follow the order of
    // data.recordFiles. With a single file it is null.
    m_Record.source = m_Sources.empty() ? nullptr : &m_Sources[static_cast<size_t>(record.source)];
    m_Record.photo.clear();
    if (!record.photoName.empty()) {
      m_Record.photo = m_PhotoLinkStart;
      m_Record.photo += platform::ToAscii(record.photoName);  // Korvel's own name
    }
    return m_Views.AddRecord(m_Record) && (!m_Workbooks || m_Workbooks->AddRecord(m_Record));
  }

  bool EndMonth() override {
    return m_Views.EndMonth() && (!m_Workbooks || m_Workbooks->EndMonth());
  }

  bool EndJob() override {
    // index.html is the job's last file: its presence says every other one
    // is whole, all.xlsx with the attendance book's sheets among them.
    views::Workbook* jobBook = nullptr;
    // With workbooks on, a null job book is a failure; without them, null is passed on to
    // FinishPeople as it is.
    if (m_Workbooks && (jobBook = m_Workbooks->JobBook()) == nullptr) return false;
    // FinishPeople gets the job book to write into, so it must run before Finish completes that
    // book.
    if (!m_Views.FinishPeople(m_JobFolder, jobBook) || (m_Workbooks && !m_Workbooks->Finish()) ||
        !m_Views.WriteIndex(m_JobFolder)) {
      return false;
    }
    m_bFinished = true;
    return true;
  }

  // The views' error wins; 0 means neither writer reports one.
  int Error() const override {
    if (m_Views.Error() != 0) return m_Views.Error();
    return m_Workbooks ? m_Workbooks->Error() : 0;
  }

  // Empty unless pages were asked for and EndJob succeeded, so a failed job never offers an index
  // page.
  std::u16string FrontPage() const override {
    if (!m_bPages || !m_bFinished) return {};
    return platform::JoinPath(m_JobFolder, views::kIndexPageName);
  }

 private:
  // Must stay declared before m_Views: members are initialised in declaration order, and m_Views
  // moves from the texts that the workbooks are built with.
  std::unique_ptr<views::RecordWorkbooks> m_Workbooks;  // null unless the job writes them
  views::MonthViews m_Views;
  std::u16string m_JobFolder;
  // Empty for a single record file, which is also how AddRecord knows to give no source.
  std::vector<std::string> m_Sources;  // the rows' record file labels, in a job of several
  bool m_bPages;
  bool m_bFinished = false;
  // Built once, since every photo's link begins with it.
  const std::string m_PhotoLinkStart;
  views::ViewRecord m_Record;  // reused, so its strings keep their storage
};

}  // namespace

std::unique_ptr<RecordSink> MakeViewsSink(const CKorvelJob& job, const SinkJob& data) {
  const JobOptions& chosen = job.Options();
  if (!chosen.writeSpreadsheets && !chosen.writePages && !chosen.writeWorkbooks &&
      !chosen.writeAttendance) {
    return nullptr;
  }
  // Filled by position, so the order must match the fields of views::ViewOptions; two swapped
  // flags would still compile. The third is false for one record file and true from two on.
  const views::ViewOptions options{chosen.writeSpreadsheets,    chosen.writePages,
                                   data.recordFiles.size() > 1, chosen.writeWorkbooks,
                                   chosen.writeAttendance,      chosen.periodGapHours};
  std::vector<std::u16string> paths;
  for (const SinkSource& file : data.recordFiles) paths.push_back(file.path);
  std::vector<std::string> labels = views::SourceLabels(paths);
  // Needs the labels, so it comes before they are moved into the sink.
  views::JobInfo info = DescribeViewsJob(job, data, labels);
  return std::make_unique<ViewsSink>(options, MakeViewTexts(job), data, std::move(labels),
                                     std::move(info));
}
