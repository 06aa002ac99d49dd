/*
 * Prepares later months on background threads and hands each result to the worker. RunTask claims
 * a month by advancing m_nNextOpen under m_Mutex, drops the lock while PrepareMonth writes files,
 * then stores the result and marks the month Done. Reach moves the claim window forward, waits out
 * a month still being worked on and takes its result. Both sides signal through m_Changed. The
 * destructor joins the threads before it removes the results that Reach did not take.
 */
#include "engine/MonthsAhead.h"

#include <utility>

#include "engine/JobTypes.h"
#include "engine/OutputNames.h"
#include "engine/Photo.h"
#include "engine/PhotoNamer.h"
#include "platform/FileSystem.h"
#include "platform/FileWriter.h"
#include "platform/Paths.h"
#include "platform/TextReader.h"

MonthsAhead::MonthsAhead(std::span<const RecordIndex> index, std::vector<Month> months,
                         std::vector<std::u16string> recordPaths, std::u16string jobFolder,
                         int threads)
    : m_Index(index),
      m_Months(std::move(months)),
      m_RecordPaths(std::move(recordPaths)),
      m_JobFolder(std::move(jobFolder)),
      // One month waiting for each task beyond the ones being written, so a
      // failure or a Break gives up little.
      m_nLookAhead(static_cast<size_t>(threads) + 1),
      m_States(m_Months.size(), State::Open),
      m_Prepared(m_Months.size()) {
  for (int i = 0; i < threads; ++i) m_Threads.emplace_back([this] { RunTask(); });
}

MonthsAhead::~MonthsAhead() {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Set under the mutex so that a task between testing its wait condition and sleeping cannot
    // miss the wake-up; atomic because PrepareMonth reads it without the lock.
    m_bStopping = true;
  }
  m_Changed.notify_all();
  for (std::thread& thread : m_Threads) thread.join();
  for (size_t month = 0; month < m_Months.size(); ++month) {
    if (m_States[month] == State::Done) Remove(m_Prepared[month]);
  }
}

MonthsAhead::Prepared MonthsAhead::Reach(size_t month) {
  std::unique_lock<std::mutex> lock(m_Mutex);
  m_nReached = month;
  // Closes a month no task has claimed, so none starts it once the worker has it.
  if (m_nNextOpen <= month) m_nNextOpen = month + 1;
  // Tasks waiting for the worker to move on may take further months now.
  m_Changed.notify_all();
  m_Changed.wait(lock, [&] { return m_States[month] != State::Working; });
  const State was = m_States[month];
  // Ownership passes to the caller: the destructor removes only months still Done.
  m_States[month] = State::Reached;
  return was == State::Done ? std::move(m_Prepared[month]) : Prepared{};
}

void MonthsAhead::RunTask() {
  // Each thread keeps its own readers from month to month, as their positions move while the lock
  // is dropped.
  std::vector<std::unique_ptr<platform::TextReader>> files(m_RecordPaths.size());
  std::unique_lock<std::mutex> lock(m_Mutex);
  for (;;) {
    // With 2 threads m_nLookAhead is 3: while the worker is at month 0, months 1 to 3 can be
    // claimed, and month 4 waits for Reach(1).
    m_Changed.wait(lock, [this] {
      return m_bStopping || m_nNextOpen >= m_Months.size() ||
             m_nNextOpen <= m_nReached + m_nLookAhead;
    });
    if (m_bStopping || m_nNextOpen >= m_Months.size()) return;
    const size_t month = m_nNextOpen++;
    m_States[month] = State::Working;
    lock.unlock();
    Prepared prepared = PrepareMonth(month, files);
    lock.lock();
    m_Prepared[month] = std::move(prepared);
    m_States[month] = State::Done;
    m_Changed.notify_all();
  }
}

MonthsAhead::Prepared MonthsAhead::PrepareMonth(
    size_t month, std::vector<std::unique_ptr<platform::TextReader>>& files) {
  const Month& part = m_Months[month];
  Prepared prepared;
  PhotoNamer names;
  std::u16string photoFolder;
  std::vector<char> text(kWorkBufSize);
  for (; prepared.done < part.count; ++prepared.done) {
    // Leaving the loop by break skips the increment, so done stays at the record that was not
    // finished.
    if (m_bStopping) break;
    const RecordIndex& entry = m_Index[part.first + prepared.done];
    if (entry.hasPhoto == 0) continue;
    const std::u16string name = names.Next(entry);
    // Folders are made at the first photo, so a month without photos returns an empty folder name
    // and done equal to count.
    if (photoFolder.empty()) {
      const std::u16string folder =
          platform::JoinPath(m_JobFolder, PreparedMonthFolderName(part.name));
      if (!platform::MakeFolder(folder)) break;
      // Recorded before the Photo folder is made, so Remove still finds this folder if that fails.
      prepared.folder = folder;
      if (!platform::MakeFolder(platform::JoinPath(folder, kPhotoFolderName))) break;
      photoFolder = platform::JoinPath(folder, kPhotoFolderName);
    }
    auto& file = files[static_cast<size_t>(RecordFileNumber(entry))];
    if (file == nullptr) {
      file = std::make_unique<platform::TextReader>();
      // One file may be given twice in a job: the readers share it.
      if (!file->Open(m_RecordPaths[static_cast<size_t>(RecordFileNumber(entry))], true)) break;
    }
    size_t length = 0;
    int systemError = 0;
    // Skipping the time line at the entry's offset leaves the reader at the photo key, where
    // GatherPhoto starts.
    if (!file->Seek(static_cast<int64_t>(entry.offset), platform::SeekFrom::Begin) ||
        !file->SkipLine() ||
        GatherPhoto(*file, text.data(), length, systemError) != PhotoText::Gathered) {
      break;
    }
    auto* bytes = reinterpret_cast<unsigned char*>(text.data());
    if (!DecodePhotoText(text.data(), length, bytes)) break;
    const std::u16string path = platform::JoinPath(photoFolder, name);
    platform::BinaryWriter photo;
    // Four characters give three bytes, padding included: 8 characters write 6 bytes.
    if (!photo.CreateWhole(path) || !photo.Write(bytes, length / 4 * 3) || !photo.Commit()) break;
    prepared.photos.emplace_back(prepared.done, name);
  }
  return prepared;
}

void MonthsAhead::Remove(const Prepared& prepared) {
  if (prepared.folder.empty()) return;
  const std::u16string photoFolder = platform::JoinPath(prepared.folder, kPhotoFolderName);
  // Works from the inside out: photos, their folder, then the month's folder.
  for (const auto& photo : prepared.photos) {
    platform::RemoveFile(platform::JoinPath(photoFolder, photo.second));
  }
  platform::RemoveFolder(photoFolder);
  platform::RemoveFolder(prepared.folder);
}
