#include "engine/ViewsSink.h"

#include "engine/KorvelJob.h"
#include "engine/OutputNames.h"
#include "platform/Paths.h"
#include "platform/Utf.h"
#include "views/MonthViews.h"
#include "views/ViewNames.h"
#include "views/ViewText.h"

namespace {

views::ViewTexts MakeViewTexts(const CKorvelJob& job) {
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
  return texts;
}

class ViewsSink final : public RecordSink {
 public:
  ViewsSink(views::ViewOptions options, views::ViewTexts texts, std::u16string jobFolder)
      : m_Views(options, std::move(texts)),
        m_JobFolder(std::move(jobFolder)),
        m_bPages(options.pages),
        m_PhotoLinkStart(platform::ToUtf8(kPhotoFolderName) + views::kLinkSeparator) {}

  bool BeginMonth(const std::u16string& monthFolder, const std::u16string& month,
                  long long count) override {
    return m_Views.BeginMonth(monthFolder, month, count);
  }

  bool AddRecord(const SinkRecord& record) override {
    m_Record.date = record.date;
    views::AssignRecordText(m_Record.id, record.id);
    views::AssignRecordText(m_Record.name, record.name);
    m_Record.photo.clear();
    if (!record.photoName.empty()) {
      // Photo names are ASCII, so each unit is its byte.
      m_Record.photo = m_PhotoLinkStart;
      for (char16_t unit : record.photoName) m_Record.photo += static_cast<char>(unit);
    }
    return m_Views.AddRecord(m_Record);
  }

  bool EndMonth() override { return m_Views.EndMonth(); }

  bool EndJob() override {
    if (!m_Views.Finish(m_JobFolder)) return false;
    m_bFinished = true;
    return true;
  }

  int Error() const override { return m_Views.Error(); }

  std::u16string FrontPage() const override {
    if (!m_bPages || !m_bFinished) return {};
    return platform::JoinPath(m_JobFolder, views::kIndexPageName);
  }

 private:
  views::MonthViews m_Views;
  std::u16string m_JobFolder;
  bool m_bPages;
  bool m_bFinished = false;
  const std::string m_PhotoLinkStart;
  views::ViewRecord m_Record;  // reused, so its strings keep their storage
};

}  // namespace

std::unique_ptr<RecordSink> MakeViewsSink(const CKorvelJob& job, const SinkJob& data) {
  if (!job.m_bWriteSpreadsheets && !job.m_bWritePages) return nullptr;
  return std::make_unique<ViewsSink>(
      views::ViewOptions{job.m_bWriteSpreadsheets, job.m_bWritePages}, MakeViewTexts(job),
      data.jobFolder);
}
