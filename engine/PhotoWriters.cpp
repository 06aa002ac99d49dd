#include "engine/PhotoWriters.h"

#include <algorithm>
#include <cstring>

#include "engine/JobTypes.h"
#include "engine/Photo.h"
#include "platform/FileWriter.h"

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
constexpr int kMaxWriters = 4;

}  // namespace

int PhotoWriters::DefaultCount() {
  const int processors = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(processors - 1, 1, kMaxWriters);
}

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
  m_TurnChanged.notify_all();
  for (std::thread& thread : m_Threads) thread.join();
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
  if (m_Queue.size() == kWakeWriters) m_WorkReady.notify_all();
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
  m_TurnChanged.notify_all();
  WaitForWriters(lock, WorkerWait::Settled);
}

void PhotoWriters::WaitForWriters(std::unique_lock<std::mutex>& lock, WorkerWait wait) {
  m_WorkerWait = wait;
  if (!WorkerCanGoOn()) {
    // Writers holding back for more photos go on at once: the worker waits.
    m_WorkReady.notify_all();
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
    m_WorkReady.wait(lock, [this] {
      return m_bStopping || m_Queue.size() >= kWakeWriters ||
             (!m_Queue.empty() && m_WorkerWait != WorkerWait::Nothing);
    });
    if (m_Queue.empty()) return;
    Photo photo = std::move(m_Queue.front());
    m_Queue.pop_front();
    ResultOf(photo.ticket) = Write(photo, lock);
    --m_InFlight;
    m_InFlightBytes -= photo.length;
    m_SpareBuffers.push_back(std::move(photo.buffer));
    WakeWorker();
  }
}

// Called and returning with lock held; the file work itself is done
// without it.
PhotoWriters::Result PhotoWriters::Write(Photo& photo, std::unique_lock<std::mutex>& lock) {
  if (m_bAbandoning) return {Outcome::Abandoned, 0};
  lock.unlock();
  // A refused text makes no file; it still waits for its turn, as the
  // photos before it may yet fail.
  const bool decoded = Decode(photo);
  platform::BinaryWriter file;
  const bool written = decoded && file.CreateWhole(photo.path) &&
                       file.Write(photo.buffer.data(), photo.length / 4 * 3);
  lock.lock();
  m_TurnChanged.wait(lock, [&] { return m_NextToName == photo.ticket || m_bAbandoning; });
  if (m_bAbandoning) {
    lock.unlock();
    file.Abandon();
    lock.lock();
    return {Outcome::Abandoned, 0};
  }
  lock.unlock();
  const bool named = written && file.Commit();
  Result result{named ? Outcome::Named : Outcome::Failed, named ? 0 : file.Error()};
  if (!decoded) result = {Outcome::Refused, 0};
  file.Abandon();  // nothing of a failed photo stays; a named one is untouched
  lock.lock();
  // No later photo may take its name once one has failed.
  if (!named) m_bAbandoning = true;
  m_NextToName.store(photo.ticket + 1, std::memory_order_release);
  if (m_nThreads > 1) m_TurnChanged.notify_all();
  return result;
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
