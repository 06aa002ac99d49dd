/*
 * Gathers each record twice, as a row in the spill and in a summary of its person, then merges the
 * two into one page per person. Create comes first, then Add for each record, newest first, then
 * Write, and last ForEachIndexed, which reads the index that Write filled. The spill and the
 * summaries must use the same key and give people in the same order, because the page loop steps
 * through them side by side.
 */
#include "views/PeoplePages.h"

#include <algorithm>

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/Utf.h"
#include "views/AttendancePage.h"
#include "views/BarChart.h"
#include "views/PageParts.h"
#include "views/PersonFileName.h"
#include "views/RecordPageRow.h"
#include "views/ViewNames.h"
#include "views/ViewText.h"

namespace views {
namespace {

constexpr size_t kRowBlock = size_t{64} * 1024;

int PopCount(uint32_t bits) {
  int count = 0;
  // Each step clears the lowest set bit, so the loop runs once per set bit: 22 (10110) goes to 20,
  // 16 and 0, which counts 3.
  for (; bits != 0; bits &= bits - 1) ++count;
  return count;
}

// The months' attendance books, oldest first, each at the person's page.
void AppendAttendanceLinks(std::string& out, const ViewTexts& texts, const PersonSummary& person) {
  out += "<p>";
  AppendHtml(out, texts.attendance + ":");
  // The link climbs out of the people folder, as in "../201304/201304", followed by the book's
  // suffix and the person's anchor.
  for (auto month = person.months.rbegin(); month != person.months.rend(); ++month) {
    const std::string name = month->first.NameText();
    out += ' ';
    AppendLink(out,
               std::string("..") + kLinkSeparator + name + kLinkSeparator + name +
                   platform::ToAscii(kAttendancePageSuffix) + "#" + AttendanceAnchor(person.id),
               month->first.Text());
  }
  out += "</p>\n";
}

std::string PageHead(const ViewTexts& texts, const PersonSummary& person,
                     const std::vector<JobMonth>& months, bool sources, bool attendance) {
  std::string title = person.name.empty() ? person.id : person.name + " (" + person.id + ")";
  std::string out;
  AppendDocumentHead(out, texts, title);
  AppendNavBar(out, {{std::string("..") + kLinkSeparator + platform::ToAscii(kIndexPageName),
                      texts.indexTitle}});
  out += "<h1>";
  AppendHtml(out, title);
  out += "<small>";
  AppendHtml(out, texts.records + ": " + std::to_string(person.count));
  out += "</small></h1>\n<p>";
  AppendHtml(out, texts.firstDate + ": ");
  out += DateText(person.oldest);
  out += " &middot; ";
  AppendHtml(out, texts.lastDate + ": ");
  out += DateText(person.newest);
  out += "</p>\n";

  // Every month of the job, oldest first, so a person's pages all share
  // one time line.
  std::vector<ChartBar> bars;
  for (auto month = months.rbegin(); month != months.rend(); ++month) {
    // Stays 0 for a month in which the person has no records, which still gets its bar. The bar's
    // height is the number of days present, not of records.
    uint32_t days = 0;
    for (const auto& [key, bits] : person.months) {
      if (key == month->month) days = bits;
    }
    bars.push_back({month->month.Text(), month->month.Text(), PopCount(days)});
  }
  AppendBarChart(out, {texts.daysPresent, texts.month, texts.daysPresent}, bars);
  if (attendance) AppendAttendanceLinks(out, texts, person);

  // The heading names the person; the rows need not, row after row.
  AppendRecordTableHead(out, texts, {sources, true});
  return out;
}

// As a month page's rows, its photos from the people folder.
void AppendRow(std::string& out, const SpillRow& row, bool sources) {
  // The spill keeps the time as digits only, so it is parsed back here for the date and time
  // cells.
  const RecordRow cells{platform::RecordTime::FromDigits(row.date), row.id, row.name, row.photo,
                        row.source};
  // The column choice must equal the one PageHead gives the table head. Spilled photo paths start
  // at the job folder, so a path in 201304 becomes "../201304/...".
  AppendRecordPageRow(out, cells, {sources, true}, {"../"});
}

}  // namespace

std::string DateText(const platform::RecordTime& time) {
  std::string out;
  AppendDate(out, time);
  return out;
}

std::string DateText(std::string_view digits) {
  return DateText(platform::RecordTime::FromDigits(digits));
}

const PersonSummary* PeoplePages::Add(const ViewRecord& record, const std::string& month) {
  // A named local, since the spill row below only views it until m_Spill.Add has copied the text.
  const std::string digits = record.time.DigitsText();  // as the spill keeps it
  const PersonSummary* person =
      m_People.Add(PersonKey(record), record.id, record.idBytes, record.name, record.time);
  if (person == nullptr) return nullptr;

  m_Photo.clear();
  // Without a photo the path must stay empty; the month and separator alone would pass for a
  // photo.
  if (!record.photo.empty()) {
    m_Photo = month;
    m_Photo += kLinkSeparator;
    m_Photo += record.photo;
  }
  // The spill brings each person's rows together by the same key.
  const SpillRow row{
      PersonKey(record), record.name, digits, m_Photo,
      record.source != nullptr ? std::string_view(*record.source) : std::string_view()};
  // The summary already counts this record if the spill fails, so a null result means the job's
  // people pages cannot be completed.
  return m_Spill.Add(row) ? person : nullptr;
}

std::u16string PeoplePages::Folder(const std::u16string& jobFolder) {
  return platform::JoinPath(jobFolder, kPeopleFolderName);
}

bool PeoplePages::Create(const std::u16string& jobFolder) {
  return platform::MakeFolder(Folder(jobFolder)) && m_Spill.Create(jobFolder) &&
         m_People.Create(jobFolder);
}

bool PeoplePages::ForEachIndexed(const std::function<bool(const PersonSummary&)>& visit) {
  if (!m_People.StartIndex()) return false;
  PersonSummary person;
  while (m_People.NextIndexed(person)) {
    if (!visit(person)) return false;
  }
  // NextIndexed gives false both at the end and on a failed read; only this tells a full list from
  // one cut short.
  const bool read = !m_People.ReadFailed();
  m_People.Remove();
  return read;
}

int PeoplePages::Error() const {
  // A page's own error goes first, then the spill's, then that of the summaries.
  if (m_nError != 0) return m_nError;
  return m_Spill.Error() != 0 ? m_Spill.Error() : m_People.Error();
}

bool PeoplePages::Write(const std::u16string& jobFolder, const std::vector<JobMonth>& months,
                        const PassageSink& passages) {
  // The result is held so that the spill and the summaries are removed after a failure too. The
  // index stays for ForEachIndexed.
  const bool written = WritePages(Folder(jobFolder), months, passages);
  m_Spill.Remove();
  m_People.RemoveSummaries();
  return written;
}

bool PeoplePages::WritePages(const std::u16string& folder, const std::vector<JobMonth>& months,
                             const PassageSink& passages) {
  if (!m_Spill.StartReading() || !m_People.StartReading()) return false;
  PersonSummary person;
  platform::BinaryWriter page;
  std::string rows;
  std::string current;
  // Closes and commits the current page, and leaves rows empty for the next person's head.
  auto finish = [&] {
    rows += "</tbody>\n</table>\n";
    AppendDocumentTail(rows);
    const bool done = page.Write(rows) && page.Commit();
    rows.clear();
    if (!done) m_nError = page.Error();
    return done;
  };
  SpillRow row;
  while (m_Spill.Next(row)) {
    // Runs before the row reaches its page. A stop asked for here sets no error of its own.
    if (passages && !passages(row)) return false;
    // A new key ends one page and starts the next; the first row finds no page open and has
    // nothing to finish. Keys 7, 7, 9 give two pages: the first is finished at the 9, the second
    // after the loop.
    if (!page.IsOpen() || row.id != current) {
      if (page.IsOpen() && !finish()) return false;
      // A copy, because row.id points into the spill's buffers and does not outlast the next call
      // of Next().
      current.assign(row.id);
      // Both spills give the people in the order of their keys.
      if (!m_People.Next(person) || !m_People.AddToIndex(person)) return false;
      if (!page.CreateWhole(platform::JoinPath(folder, platform::FromUtf8(person.file)))) {
        m_nError = page.Error();
        return false;
      }
      rows = PageHead(m_Texts, person, months, m_bSources, m_bAttendance);
    }
    AppendRow(rows, row, m_bSources);
    // Keeps memory bounded for a person with very many rows. A shorter page, head included, goes
    // out in the single write of finish.
    if (rows.size() >= kRowBlock) {
      if (!page.Write(rows)) {
        m_nError = page.Error();
        return false;
      }
      rows.clear();
    }
  }
  // Must come before the last commit: after a failed read the open page lacks rows and must not be
  // completed.
  if (m_Spill.ReadFailed()) return false;
  // The last person has no following row to trigger finish. A job without rows opened no page and
  // succeeds.
  return !page.IsOpen() || finish();
}

}  // namespace views
