// Months prepared side by side, ahead of the month step. While the worker
// walks the sorted index month by month, a few threads each take a later
// month and write its photos, in report order and under their final names,
// into a hidden folder of the job folder (.20YYMM.partial), so that files
// are created in several folders at a time. When the worker reaches that
// month it moves the folder into place as the month folder instead of
// making one, and skips the photos already written; everything else (the
// report lines, the views, every message, the progress and Break) stays
// the worker's, in the serial path's order. A task stops at its month's
// first photo that cannot be read, decoded or written, and the worker
// meets that photo itself. Whatever was prepared and not moved into place
// is removed when the month step ends, so a failure or a Break leaves what
// the serial path leaves.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/RecordIndex.h"

namespace platform {
class TextReader;
}

class MonthsAhead {
 public:
  // A month of the sorted index: its entries from first on.
  struct Month {
    size_t first = 0;
    size_t count = 0;
    std::u16string name;  // 20YYMM
  };
  // What a task left of one month.
  struct Prepared {
    std::u16string folder;  // the hidden folder, or empty when none was made
    // The month's records [0, done) have their photos written (or have
    // none); the worker writes the photos from done on itself.
    size_t done = 0;
    // The photos written: each record's place in the month and its file
    // name in the Photo folder.
    std::vector<std::pair<size_t, std::u16string>> photos;
  };

  // Months of index in report order; threads tasks. The record files are
  // opened by each task for itself.
  MonthsAhead(std::span<const RecordIndex> index, std::vector<Month> months,
              std::vector<std::u16string> recordPaths, std::u16string jobFolder, int threads);
  // Stops the tasks and removes every folder no month took.
  ~MonthsAhead();
  MonthsAhead(const MonthsAhead&) = delete;
  MonthsAhead& operator=(const MonthsAhead&) = delete;

  const std::vector<Month>& Months() const { return m_Months; }
  // The worker begins month number month: once no task works on it any
  // more, what was prepared of it; nothing prepared when no task took it.
  Prepared Reach(size_t month);
  // Removes what was prepared, folder and all.
  static void Remove(const Prepared& prepared);

 private:
  enum class State { Open, Working, Done, Reached };

  void RunTask();
  Prepared PrepareMonth(size_t month, std::vector<std::unique_ptr<platform::TextReader>>& files);

  const std::span<const RecordIndex> m_Index;
  const std::vector<Month> m_Months;
  const std::vector<std::u16string> m_RecordPaths;
  const std::u16string m_JobFolder;
  const size_t m_nLookAhead;  // months beyond the worker's that tasks may take

  std::mutex m_Mutex;
  std::condition_variable m_Changed;
  std::vector<State> m_States;
  std::vector<Prepared> m_Prepared;
  size_t m_nReached = 0;   // the worker's month
  size_t m_nNextOpen = 1;  // the first month no task took yet; the first is the worker's
  std::atomic<bool> m_bStopping{false};
  std::vector<std::thread> m_Threads;
};
