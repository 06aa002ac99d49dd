// The rows of the people pages, kept on disk while the record file is read
// once: rows gather in memory up to a fixed size, are sorted by id (keeping
// the order they came in, newest first) and written to the spill file as
// one run; at the end the runs are merged, so each person's rows come out
// together, newest first, from a few buffers per run. Memory stays bounded
// whatever the number of records.
//
// The spill file is a whole file in the job folder: it takes its name only
// once complete, and the destructor removes it, so a job that fails or is
// stopped leaves nothing of it. Its name is a temporary file's
// (".people.spill.0-0.partial"), so should the process be killed while the
// pages are made, what stays is plainly no output.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileWriter.h"
#include "platform/System.h"

namespace views {

inline constexpr char16_t kSpillName[] = u"people.spill";
// With a read buffer of 64 KiB per run at the end, a million records take a
// few dozen runs.
inline constexpr size_t kRunBytes = size_t{4} * 1024 * 1024;

// One row of a person's page. The views point into the spill's buffers and
// hold until the next call of Next().
struct SpillRow {
  std::string_view id;
  std::string_view name;
  std::string_view date;    // twelve digits YYMMDDhhmmss
  std::string_view photo;   // relative to the job folder; empty without a photo
  std::string_view source;  // the record file's label; empty in a job of one
};

class PeopleSpill {
 public:
  // runBytes: rows gathered before a run is written.
  explicit PeopleSpill(size_t runBytes = kRunBytes);
  ~PeopleSpill();
  PeopleSpill(const PeopleSpill&) = delete;
  PeopleSpill& operator=(const PeopleSpill&) = delete;

  // name: of the spill file, so several spills can share the job folder.
  bool Create(const std::u16string& jobFolder, const std::u16string& name = kSpillName);
  // Rows must come newest first.
  bool Add(const SpillRow& row);
  // Writes the last run, names the file and opens it for the merge.
  bool StartReading();
  // The next row by id, then newest first; false at the end or on an error
  // (then Error() or ReadFailed() tells).
  bool Next(SpillRow& row);
  bool ReadFailed() const { return m_bReadFailed; }
  // Closes and removes the file.
  void Remove();
  int Error() const;

 private:
  struct Run;
  bool WriteRun();

  size_t m_RunBytes;
  std::u16string m_Path;
  platform::BinaryWriter m_Writer;
  std::string m_Rows;             // rows of the run being gathered
  std::vector<uint32_t> m_Order;  // their offsets in m_Rows
  uint64_t m_Written = 0;         // bytes in the file so far
  std::vector<std::unique_ptr<Run>> m_Runs;
  std::vector<size_t> m_Heap;  // runs with rows left, by their next row
  static constexpr size_t kNone = static_cast<size_t>(-1);
  size_t m_Pending = kNone;  // the run whose row Next() handed out last
  platform::sys::FileHandle m_File = platform::sys::kNoFile;
  bool m_bNamed = false;
  bool m_bReadFailed = false;
  int m_nReadError = 0;
};

}  // namespace views
