// The month step's photo files, written beside the worker. The worker hands
// each photo text over in report order; writer threads create and fill
// the files side by side, without names, and the photos get their names
// strictly in that order, so a photo that fails leaves every later one
// unnamed, just as if they had been written one after another. No writer
// waits for another's turn: whichever writer finishes the photo whose turn
// it is names it and every later one already written, while the others go
// on writing. With no threads, each photo is written on the caller's
// thread as it is handed over.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileWriter.h"

class PhotoWriters {
 public:
  enum class Outcome {
    Pending,    // not yet named
    Named,      // complete under its name
    Refused,    // its text is no photo; no file was made
    Failed,     // could not be written or named; nothing of it stays
    Abandoned,  // given up unnamed after an earlier failure; nothing of it stays
  };

  // Two writers where the process may use two processors or more, else
  // one. 0 threads is the serial path.
  static int DefaultCount();

  explicit PhotoWriters(int threads);
  ~PhotoWriters();  // gives up what is not named yet
  PhotoWriters(const PhotoWriters&) = delete;
  PhotoWriters& operator=(const PhotoWriters&) = delete;

  // A buffer of kWorkBufSize bytes for a photo text: one handed back by a
  // writer, or a new one.
  std::vector<char> TakeBuffer();
  // Hands over the photo text of the file path (its first length bytes of
  // buffer), to be decoded and written; waits while too many are in flight.
  // Returns the photo's ticket: 0, 1, 2, … in the order given.
  uint64_t Submit(std::u16string path, std::vector<char> buffer, size_t length);
  // The outcome of ticket now, or once it is no longer pending; error is
  // the system's code of a failure.
  Outcome Peek(uint64_t ticket, int& error);
  Outcome Wait(uint64_t ticket, int& error);
  // The outcomes up to ticket are no longer asked for.
  void Forget(uint64_t ticket);
  // Gives up every photo not yet named and returns once no writer holds one.
  void AbandonRest();

 private:
  enum class Text { Encoded, Decoded, Refused };
  struct Photo {
    uint64_t ticket = 0;
    std::u16string path;
    std::vector<char> buffer;  // its text, decoded in place
    size_t length = 0;         // of the text
    Text text = Text::Encoded;
  };
  // A photo written but not yet named: its file, open without its name.
  struct Written {
    platform::BinaryWriter file;
    bool written = false;  // every byte reached the file
    bool refused = false;  // its text is no photo; no file was made
    size_t length = 0;     // of its text, for the room in flight
  };
  struct Result {
    Outcome outcome = Outcome::Pending;
    int error = 0;
  };

  // What the worker waits for, so that a writer wakes it only once it can
  // go on, not at every photo.
  enum class WorkerWait { Nothing, Room, Ticket, Settled };

  void RunWriter();
  // The worker's side: waits, with lock held, until what it waits for came.
  void WaitForWriters(std::unique_lock<std::mutex>& lock, WorkerWait wait);
  bool WorkerCanGoOn();
  void WakeWorker();
  // Decodes and writes photo without its name; called without the lock.
  static std::unique_ptr<Written> Prepare(Photo& photo);
  // Names, in ticket order, every written photo whose turn has come, with
  // lock held (dropped while a file is named). Only one thread names at a
  // time; the others leave their photos to it and go on writing.
  void NameInTurn(std::unique_lock<std::mutex>& lock);
  // The outcome of the photo whose turn it is, settled.
  void Settle(Result result);
  // Decodes the text in place, once; false when it is refused.
  static bool Decode(Photo& photo);
  // Decodes photo's text and writes the file, named at once: the serial path.
  static Result WriteNow(Photo& photo);
  Result& ResultOf(uint64_t ticket) { return m_Results[ticket - m_FirstResult]; }

  std::mutex m_Mutex;
  std::condition_variable m_WorkReady;   // writers: a photo queued, or the end
  std::condition_variable m_WorkerWake;  // the worker: what it waits for came
  WorkerWait m_WorkerWait = WorkerWait::Nothing;
  uint64_t m_WorkerTicket = 0;
  std::deque<Photo> m_Queue;
  int m_nIdleWriters = 0;  // writers waiting for m_WorkReady
  std::vector<std::vector<char>> m_SpareBuffers;
  std::deque<Result> m_Results;  // from ticket m_FirstResult on
  uint64_t m_FirstResult = 0;
  uint64_t m_NextTicket = 0;
  // Photos written and waiting for their names, in ticket order; null where
  // a writer still works on one.
  std::deque<std::unique_ptr<Written>> m_Unnamed;
  uint64_t m_FirstUnnamed = 0;  // the ticket of m_Unnamed's first
  bool m_bNaming = false;       // a writer names photos now
  // Every photo before it is named or has failed. Written under the mutex;
  // read without it too, so that the worker asking about a photo still being
  // written does not contend with the writers.
  std::atomic<uint64_t> m_NextToName{0};
  size_t m_InFlight = 0;  // handed over and not yet settled
  size_t m_InFlightBytes = 0;
  bool m_bAbandoning = false;
  bool m_bStopping = false;
  const int m_nThreads;
  std::vector<std::thread> m_Threads;
};
