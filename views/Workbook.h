// One .xlsx file, written with libxlsxwriter in its constant-memory mode
// (each row goes to a temporary file as soon as the next begins), as a whole
// file: the library writes it under a temporary name beside its own, which
// it takes only once complete. The library does not check the writes of its
// temporary files, so they go to the job's own folder, whose file system
// the workbook itself needs: a full disk then fails the workbook where the
// library does check, instead of leaving its parts empty. Its own lines on
// the standard error are kept from the user.
#pragma once

#include <string>

#include "platform/NamedWholeFile.h"
#include "platform/RecordTime.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace views {

class Workbook {
 public:
  Workbook() = default;
  ~Workbook() { Abandon(); }
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  // temporaryFolder: where the library keeps its temporary files, a name
  // from platform::LibraryFolder; empty for the library's default.
  bool Create(const std::u16string& path, const std::string& temporaryFolder);
  bool IsOpen() const { return m_pBook != nullptr; }
  // A new sheet at the end; null when it could not be made.
  lxw_worksheet* AddSheet(const std::string& name);
  // The cell formats every sheet shares.
  lxw_format* Heading() const { return m_pHeading; }
  lxw_format* DateCell() const { return m_pDate; }
  lxw_format* TimeCell() const { return m_pTime; }
  lxw_format* DurationCell() const { return m_pDuration; }
  lxw_format* NumberCell() const { return m_pNumber; }
  // The library's own look of a link, which every workbook has already.
  lxw_format* LinkCell() const;
  // Writes the file and gives it its name. created: the document's creation
  // time, so that the file depends on its records alone and not on the
  // clock; null for a fixed time.
  bool Commit(const platform::RecordTime* created);
  // Leaves nothing of the file.
  void Abandon();
  // The system's error code of the step that failed; 0 when none came from
  // the system.
  int Error() const { return m_nError != 0 ? m_nError : m_File.Error(); }

 private:
  platform::NamedWholeFile m_File;
  lxw_workbook* m_pBook = nullptr;
  lxw_format* m_pHeading = nullptr;
  lxw_format* m_pDate = nullptr;
  lxw_format* m_pTime = nullptr;
  lxw_format* m_pDuration = nullptr;
  int m_nError = 0;
  lxw_format* m_pNumber = nullptr;
};

// The spreadsheet's serial day number of a record's date, and its time as
// a fraction of a day.
double SerialDate(const platform::RecordTime& time);
double SerialTime(const platform::RecordTime& time);
// The seconds from one time to a later one of the same day.
long long SecondsBetween(const platform::RecordTime& earlier, const platform::RecordTime& later);

}  // namespace views
