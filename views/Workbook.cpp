#include "views/Workbook.h"

#include <cerrno>
#include <xlsxwriter.h>

#include "platform/LibraryFolder.h"
#include "platform/QuietStandardError.h"
#include "platform/SystemPath.h"
#include "platform/Utf.h"

#ifndef _WIN32
// The library makes each temporary file through lxw_tmpfile(), a wrapper it
// keeps so that a program can put its own in its place. Debian's library,
// a shared one, calls it through its symbol table, so this definition
// serves it: the files go to the folder Korvel named (the job folder),
// without a name, and never to TMPDIR, /tmp or the current folder, where
// the library's own would go when that folder refuses one. On Windows the
// library is linked statically and patched instead
// (scripts/build-xlsxwriter-windows).
extern "C" FILE* lxw_tmpfile(char* tmpdir) { return platform::OpenLibraryTemporary(tmpdir); }
#endif

namespace views {
namespace {

constexpr long long kSecondsPerDay = 86400;

int Number(const char16_t* digits, int at) {
  return (digits[at] - u'0') * 10 + digits[at + 1] - u'0';
}

// Days from 1970-01-01 to the date of the digits (proleptic Gregorian).
long long DaysSinceEpoch(const char16_t* digits) {
  long long year = 2000 + Number(digits, 0);
  const int month = Number(digits, 2);
  const int day = Number(digits, 4);
  year -= month <= 2 ? 1 : 0;
  const long long era = year / 400;
  const long long yearOfEra = year - era * 400;
  const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

long long SecondOfDay(const char16_t* digits) {
  return Number(digits, 6) * 3600LL + Number(digits, 8) * 60LL + Number(digits, 10);
}

// The system's error after a failed library call; 0 when the library failed
// for a reason of its own.
int ErrorOfLibrary() { return errno; }

}  // namespace

double SerialDate(const platform::RecordTime& time) {
  // Day 25569 of the spreadsheet's calendar is 1970-01-01.
  return static_cast<double>(DaysSinceEpoch(time.Digits()) + 25569);
}

double SerialTime(const platform::RecordTime& time) {
  return static_cast<double>(SecondOfDay(time.Digits())) / kSecondsPerDay;
}

long long SecondsBetween(const platform::RecordTime& earlier, const platform::RecordTime& later) {
  return SecondOfDay(later.Digits()) - SecondOfDay(earlier.Digits());
}

bool Workbook::Create(const std::u16string& path, const std::string& temporaryFolder) {
  Abandon();
  m_nError = 0;
  if (!m_File.Start(path)) return false;
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  // The library copies the name.
  std::string folder = temporaryFolder;
  options.tmpdir = folder.empty() ? nullptr : folder.data();
  errno = 0;
  {
    const platform::QuietStandardError quiet;
    // The library opens it by this name: on Windows the extended form, which
    // reaches past MAX_PATH.
    m_pBook = workbook_new_opt(
        platform::ToUtf8(platform::SystemPath(m_File.TemporaryPath())).c_str(), &options);
  }
  if (m_pBook == nullptr) {
    m_nError = ErrorOfLibrary();
    Abandon();
    return false;
  }
  m_pHeading = workbook_add_format(m_pBook);
  format_set_bold(m_pHeading);
  m_pDate = workbook_add_format(m_pBook);
  format_set_num_format(m_pDate, "yyyy-mm-dd");
  m_pTime = workbook_add_format(m_pBook);
  format_set_num_format(m_pTime, "hh:mm:ss");
  m_pDuration = workbook_add_format(m_pBook);
  format_set_num_format(m_pDuration, "[h]:mm:ss");
  m_pNumber = workbook_add_format(m_pBook);
  // Values stand where their headings do, at the cell's left, so a date
  // never runs into the id beside it.
  for (lxw_format* format : {m_pDate, m_pTime, m_pDuration, m_pNumber}) {
    format_set_align(format, LXW_ALIGN_LEFT);
  }
  return true;
}

lxw_worksheet* Workbook::AddSheet(const std::string& name) {
  if (m_pBook == nullptr) return nullptr;
  errno = 0;
  lxw_worksheet* sheet = nullptr;
  {
    // A sheet's temporary file is made here.
    const platform::QuietStandardError quiet;
    sheet = workbook_add_worksheet(m_pBook, name.c_str());
  }
  if (sheet == nullptr) m_nError = ErrorOfLibrary();
  return sheet;
}

bool Workbook::Commit(const platform::RecordTime* created) {
  if (m_pBook == nullptr) return false;
  lxw_doc_properties properties{};
  // 2000-01-01 00:00:00 when there is no record to take the time from.
  properties.created =
      created == nullptr ? static_cast<time_t>(946684800)
                         : static_cast<time_t>(DaysSinceEpoch(created->Digits()) * kSecondsPerDay +
                                               SecondOfDay(created->Digits()));
  errno = 0;
  bool written = false;
  {
    const platform::QuietStandardError quiet;
    written = workbook_set_properties(m_pBook, &properties) == LXW_NO_ERROR &&
              workbook_close(m_pBook) == LXW_NO_ERROR;
  }
  m_pBook = nullptr;  // workbook_close frees it, whatever it returns
  if (!written) {
    // The failed write's errno, kept by the library's cleanup that follows.
    m_nError = ErrorOfLibrary();
    Abandon();
    return false;
  }
  return m_File.Commit();
}

void Workbook::Abandon() {
  if (m_pBook != nullptr) {
    // Nothing is to be written: the library has no way to give a workbook up
    // but closing it, so it writes to the temporary name, removed below.
    const platform::QuietStandardError quiet;
    workbook_close(m_pBook);
    m_pBook = nullptr;
  }
  m_File.Abandon();
}

lxw_format* Workbook::LinkCell() const { return workbook_get_default_url_format(m_pBook); }

}  // namespace views
