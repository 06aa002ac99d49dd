#include "engine/PhotoWriters.h"

#include <algorithm>
#include <cstring>

#include "engine/JobTypes.h"
#include "engine/Photo.h"
#include "platform/FileWriter.h"
#include "platform/Processors.h"

namespace {

// In flight at most: a few MiB of photos, so memory stays bounded whatever
// the file holds; one photo of any size is always let through.
// A worker that found no room waits until half of it is free again, so it
// is woken once for many photos rather than for each.
constexpr size_t kMaxInFlight = 32;
constexpr size_t kMaxInFlightBytes = size_t{4} << 20;
constexpr size_t kResumeInFlight = kMaxInFlight / 2;
constexpr size_t kResumeInFlightBytes = kMaxInFlightBytes / 2;
// Idle writers likewise wait for a few photos, unless the worker waits for
// them: one wake-up for several photos rather than one for each.
constexpr size_t kWakeWriters = 8;
// Measured with 200,000 records and 66,666 photos on 1, 2, 4 and 15
// processors: two writers were the fastest on 2 processors and more (0.85 x
// one writer, 0.75 x the serial path), and no slower than one on a single
// processor; more than two only add contention on the one folder that a
// month's photos go into.
constexpr int kWriters = 2;

}  // namespace

int PhotoWriters::DefaultCount() { return platform::UsableProcessors() > 1 ? kWriters : 1; }

PhotoWriters::PhotoWriters(int threads) : m_nThreads(threads) {
  for (int i = 0; i < threads; ++i) m_Threads.emplace_back([this] { RunWriter(); });
}

PhotoWriters::~PhotoWriters() {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bStopping = true;
    m_bAbandoning = true;
  }
  m_WorkReady.notify_all();
  for (std::thread& thread : m_Threads) thread.join();
  // Whatever was written and not named goes with its writer: nothing stays.
  m_Unnamed.clear();
}

std::vector<char> PhotoWriters::TakeBuffer() {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_SpareBuffers.empty()) {
      std::vector<char> buffer = std::move(m_SpareBuffers.back());
      m_SpareBuffers.pop_back();
      return buffer;
    }
  }
  return std::vector<char>(kWorkBufSize);
}

uint64_t PhotoWriters::Submit(std::u16string path, std::vector<char> buffer, size_t length) {
  Photo photo{0, std::move(path), std::move(buffer), length};
  // A single writer's file work alone outweighs the rest of the worker's
  // part, so the worker decodes for it; several writers decode for
  // themselves, sharing both.
  if (m_nThreads <= 1) Decode(photo);
  std::unique_lock<std::mutex> lock(m_Mutex);
  photo.ticket = m_NextTicket++;
  if (m_nThreads == 0) {
    lock.unlock();
    const Result result = WriteNow(photo);
    lock.lock();
    m_Results.push_back(result);
    m_SpareBuffers.push_back(std::move(photo.buffer));
    return photo.ticket;
  }
  if (m_InFlight > 0 &&
      (m_InFlight >= kMaxInFlight || m_InFlightBytes + length > kMaxInFlightBytes)) {
    WaitForWriters(lock, WorkerWait::Room);
  }
  ++m_InFlight;
  m_InFlightBytes += length;
  m_Results.push_back({});
  const uint64_t ticket = photo.ticket;
  m_Queue.push_back(std::move(photo));
  // One idle writer for a few photos; it wakes the next if more wait.
  if (m_Queue.size() >= kWakeWriters && m_nIdleWriters > 0) m_WorkReady.notify_one();
  return ticket;
}

PhotoWriters::Outcome PhotoWriters::Peek(uint64_t ticket, int& error) {
  // Names go out in order: a photo at or past the next name is still
  // pending, unless one before it failed, which the worker meets first.
  if (m_nThreads > 0 && ticket >= m_NextToName.load(std::memory_order_acquire)) {
    error = 0;
    return Outcome::Pending;
  }
  std::lock_guard<std::mutex> lock(m_Mutex);
  const Result& result = ResultOf(ticket);
  error = result.error;
  return result.outcome;
}

PhotoWriters::Outcome PhotoWriters::Wait(uint64_t ticket, int& error) {
  std::unique_lock<std::mutex> lock(m_Mutex);
  m_WorkerTicket = ticket;
  WaitForWriters(lock, WorkerWait::Ticket);
  error = ResultOf(ticket).error;
  return ResultOf(ticket).outcome;
}

void PhotoWriters::Forget(uint64_t ticket) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  while (m_FirstResult <= ticket && !m_Results.empty()) {
    m_Results.pop_front();
    ++m_FirstResult;
  }
}

void PhotoWriters::AbandonRest() {
  std::unique_lock<std::mutex> lock(m_Mutex);
  m_bAbandoning = true;
  // Photos written and waiting for their names are given up here, unless
  // a writer is naming, which gives them up itself.
  if (!m_bNaming) NameInTurn(lock);
  WaitForWriters(lock, WorkerWait::Settled);
}

void PhotoWriters::WaitForWriters(std::unique_lock<std::mutex>& lock, WorkerWait wait) {
  m_WorkerWait = wait;
  if (!WorkerCanGoOn()) {
    // Writers holding back for more photos go on at once: the worker waits.
    if (m_nIdleWriters > 0 && !m_Queue.empty()) m_WorkReady.notify_one();
    m_WorkerWake.wait(lock, [this] { return WorkerCanGoOn(); });
  }
  m_WorkerWait = WorkerWait::Nothing;
}

bool PhotoWriters::WorkerCanGoOn() {
  switch (m_WorkerWait) {
    case WorkerWait::Nothing: return true;
    case WorkerWait::Room:
      return m_InFlight <= kResumeInFlight && m_InFlightBytes <= kResumeInFlightBytes;
    case WorkerWait::Ticket: return ResultOf(m_WorkerTicket).outcome != Outcome::Pending;
    case WorkerWait::Settled: return m_InFlight == 0;
  }
  return true;
}

void PhotoWriters::WakeWorker() {
  if (m_WorkerWait != WorkerWait::Nothing && WorkerCanGoOn()) m_WorkerWake.notify_one();
}

void PhotoWriters::RunWriter() {
  std::unique_lock<std::mutex> lock(m_Mutex);
  for (;;) {
    ++m_nIdleWriters;
    m_WorkReady.wait(lock, [this] {
      return m_bStopping || m_Queue.size() >= kWakeWriters ||
             (!m_Queue.empty() && m_WorkerWait != WorkerWait::Nothing);
    });
    --m_nIdleWriters;
    // Every photo queued before the end is settled, so none waits forever.
    while (!m_Queue.empty()) {
      Photo photo = std::move(m_Queue.front());
      m_Queue.pop_front();
      // More than this one writer can take soon: another idle one helps.
      if (m_Queue.size() >= kWakeWriters && m_nIdleWriters > 0) m_WorkReady.notify_one();
      std::unique_ptr<Written> written;
      if (!m_bAbandoning) {
        lock.unlock();
        written = Prepare(photo);
        lock.lock();
      } else {
        written = std::make_unique<Written>();
      }
      written->length = photo.length;
      m_SpareBuffers.push_back(std::move(photo.buffer));
      const size_t slot = photo.ticket - m_FirstUnnamed;
      if (m_Unnamed.size() <= slot) m_Unnamed.resize(slot + 1);
      m_Unnamed[slot] = std::move(written);
      if (!m_bNaming) NameInTurn(lock);
    }
    if (m_bStopping) return;
  }
}

std::unique_ptr<PhotoWriters::Written> PhotoWriters::Prepare(Photo& photo) {
  auto written = std::make_unique<Written>();
  // A refused text makes no file; it still waits for its turn, as the
  // photos before it may yet fail.
  written->refused = !Decode(photo);
  written->written = !written->refused && written->file.CreateWhole(photo.path) &&
                     written->file.Write(photo.buffer.data(), photo.length / 4 * 3);
  return written;
}

void PhotoWriters::NameInTurn(std::unique_lock<std::mutex>& lock) {
  m_bNaming = true;
  while (!m_Unnamed.empty() && m_Unnamed.front() != nullptr) {
    std::unique_ptr<Written> photo = std::move(m_Unnamed.front());
    m_Unnamed.pop_front();
    ++m_FirstUnnamed;
    const bool abandoning = m_bAbandoning;
    lock.unlock();
    Result result{Outcome::Abandoned, 0};
    if (!abandoning) {
      const bool named = photo->written && photo->file.Commit();
      result = {named ? Outcome::Named : Outcome::Failed, named ? 0 : photo->file.Error()};
      if (photo->refused) result = {Outcome::Refused, 0};
    }
    photo->file.Abandon();  // nothing of a failed photo stays; a named one is untouched
    const size_t length = photo->length;
    photo.reset();
    lock.lock();
    // No later photo may take its name once one has failed.
    if (result.outcome != Outcome::Named) m_bAbandoning = true;
    m_InFlightBytes -= length;
    Settle(result);
  }
  m_bNaming = false;
}

void PhotoWriters::Settle(Result result) {
  const uint64_t ticket = m_NextToName.load(std::memory_order_relaxed);
  ResultOf(ticket) = result;
  --m_InFlight;
  m_NextToName.store(ticket + 1, std::memory_order_release);
  WakeWorker();
}

bool PhotoWriters::Decode(Photo& photo) {
  if (photo.text == Text::Encoded) {
    const bool decoded = DecodePhotoText(photo.buffer.data(), photo.length,
                                         reinterpret_cast<unsigned char*>(photo.buffer.data()));
    photo.text = decoded ? Text::Decoded : Text::Refused;
  }
  return photo.text == Text::Decoded;
}

PhotoWriters::Result PhotoWriters::WriteNow(Photo& photo) {
  if (!Decode(photo)) return {Outcome::Refused, 0};
  platform::BinaryWriter file;
  const bool named = file.CreateWhole(photo.path) &&
                     file.Write(photo.buffer.data(), photo.length / 4 * 3) && file.Commit();
  return {named ? Outcome::Named : Outcome::Failed, named ? 0 : file.Error()};
}
