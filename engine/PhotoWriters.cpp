#include "engine/PhotoWriters.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "platform/FileWriter.h"

namespace {

// In flight at most: a few MiB of photos, so memory stays bounded whatever
// the file holds; one photo of any size is always let through.
constexpr size_t kMaxInFlight = 32;
constexpr size_t kMaxInFlightBytes = size_t{4} << 20;
constexpr int kMaxWriters = 4;
// More than this from the environment is a mistake, not a wish.
constexpr int kMaxWritersAsked = 64;

}  // namespace

int PhotoWriters::DefaultCount() {
  if (const char* text = std::getenv("KORVEL_WRITERS"); text != nullptr && *text != '\0') {
    int asked = 0;
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, asked);
    if (error == std::errc{} && stop == end && asked >= 0 && asked <= kMaxWritersAsked) {
      return asked;
    }
  }
  const int processors = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(processors - 1, 1, kMaxWriters);
}

PhotoWriters::PhotoWriters(int threads) {
  for (int i = 0; i < threads; ++i) m_Threads.emplace_back([this] { RunWriter(); });
}

PhotoWriters::~PhotoWriters() {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bStopping = true;
    m_bAbandoning = true;
  }
  m_Changed.notify_all();
  for (std::thread& thread : m_Threads) thread.join();
}

uint64_t PhotoWriters::Submit(std::u16string path, std::vector<unsigned char> bytes) {
  std::unique_lock<std::mutex> lock(m_Mutex);
  const uint64_t ticket = m_NextTicket++;
  if (m_Threads.empty()) {
    lock.unlock();
    platform::BinaryWriter file;
    const bool named =
        file.CreateWhole(path) && file.Write(bytes.data(), bytes.size()) && file.Commit();
    lock.lock();
    m_Results.push_back({named ? Outcome::Named : Outcome::Failed, named ? 0 : file.Error()});
    return ticket;
  }
  m_Changed.wait(lock, [&] {
    return m_InFlight == 0 ||
           (m_InFlight < kMaxInFlight && m_InFlightBytes + bytes.size() <= kMaxInFlightBytes);
  });
  ++m_InFlight;
  m_InFlightBytes += bytes.size();
  m_Results.push_back({});
  m_Queue.push_back({ticket, std::move(path), std::move(bytes)});
  m_Changed.notify_all();
  return ticket;
}

PhotoWriters::Outcome PhotoWriters::Peek(uint64_t ticket, int& error) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  const Result& result = ResultOf(ticket);
  error = result.error;
  return result.outcome;
}

PhotoWriters::Outcome PhotoWriters::Wait(uint64_t ticket, int& error) {
  std::unique_lock<std::mutex> lock(m_Mutex);
  m_Changed.wait(lock, [&] { return ResultOf(ticket).outcome != Outcome::Pending; });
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
  m_Changed.notify_all();
  m_Changed.wait(lock, [this] { return m_InFlight == 0; });
}

void PhotoWriters::RunWriter() {
  std::unique_lock<std::mutex> lock(m_Mutex);
  for (;;) {
    m_Changed.wait(lock, [this] { return m_bStopping || !m_Queue.empty(); });
    if (m_Queue.empty()) return;
    const Photo photo = std::move(m_Queue.front());
    m_Queue.pop_front();
    ResultOf(photo.ticket) = Write(photo, lock);
    --m_InFlight;
    m_InFlightBytes -= photo.bytes.size();
    m_Changed.notify_all();
  }
}

// Called and returning with lock held; the file work itself is done
// without it.
PhotoWriters::Result PhotoWriters::Write(const Photo& photo, std::unique_lock<std::mutex>& lock) {
  if (m_bAbandoning) return {Outcome::Abandoned, 0};
  lock.unlock();
  platform::BinaryWriter file;
  const bool written =
      file.CreateWhole(photo.path) && file.Write(photo.bytes.data(), photo.bytes.size());
  lock.lock();
  m_Changed.wait(lock, [&] { return m_NextToName == photo.ticket || m_bAbandoning; });
  if (m_bAbandoning) {
    lock.unlock();
    file.Abandon();
    lock.lock();
    return {Outcome::Abandoned, 0};
  }
  lock.unlock();
  const bool named = written && file.Commit();
  const Result result{named ? Outcome::Named : Outcome::Failed, named ? 0 : file.Error()};
  file.Abandon();  // nothing of a failed photo stays; a named one is untouched
  lock.lock();
  // No later photo may take its name once one has failed.
  if (!named) m_bAbandoning = true;
  m_NextToName = photo.ticket + 1;
  return result;
}
