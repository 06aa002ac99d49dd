// The lines of access record files that their index is built from, file
// after file: each file's opening and first line, then its time lines
// (offset, date digits, hash) and photo key lines, then how its reading
// ended. In a job of several files a thread of its own reads ahead, so the
// next lines are read while the worker confirms repeats against the earlier
// files; the worker gets the same lines either way, and only the worker
// shows anything.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/LineWatch.h"
#include "platform/TextReader.h"

struct ScannedLine {
  enum class Kind : uint8_t { TimeLine, PhotoKey };
  Kind kind = Kind::TimeLine;
  uint64_t offset = 0;       // of a time line
  char16_t digits[12] = {};  // a time line's date digits as it holds them
  uint64_t hash = 0;         // of a time line, in a job of several files
};

// What the scan reads of a file's first line.
struct FirstLine {
  bool hasTotalKey = false;
  int total = 0;  // the number announced after the key
};

class RecordScan {
 public:
  // merged: the files of one job of several, whose time lines are hashed
  // and which other readers may open meanwhile. ahead: read on a thread.
  RecordScan(std::vector<std::u16string> paths, bool merged, bool ahead);
  ~RecordScan();  // stops a thread reading ahead
  RecordScan(const RecordScan&) = delete;
  RecordScan& operator=(const RecordScan&) = delete;

  // Goes on to the next file: false when it could not be opened, error the
  // system's code.
  bool OpenNext(int& error);
  // The file's first line; false at its end or after a failed read (error).
  bool ReadFirstLine(FirstLine& first, int& error);
  // The file's next time line, or photo key line after a time line; false
  // at the file's end or after a failed read.
  bool Next(ScannedLine& line);
  // Once Next gave false: whether a read failed, and the system's code.
  bool ReadFailed() const { return m_bReadFailed; }
  int Error() const { return m_nError; }

 private:
  // What reading the files gives, in order.
  struct Item {
    enum class Kind : uint8_t { Opened, FirstLine, Line, End };
    Kind kind = Kind::End;
    bool ok = false;  // opened; first line read; ended without a failed read
    int error = 0;
    ScannedLine line;
    FirstLine first;
  };
  using Batch = std::vector<Item>;
  enum class Stage : uint8_t { Open, FirstLine, Lines };

  // The next item of the files, read in place; false after the last file.
  bool Produce(Item& item);
  void ReadFirst(Item& item);
  // The next line with a double quote that holds a key; false at the end.
  bool ReadKeyLine(Item& item);
  void ReadAhead();
  // The next item, from in place or from the thread; an End after the last.
  Item Take();

  std::vector<std::u16string> m_Paths;
  bool m_bMerged;
  bool m_bReadFailed = false;
  int m_nError = 0;

  // The reading, on the thread when ahead.
  size_t m_nFile = 0;  // the file being read
  Stage m_Stage = Stage::Open;
  platform::TextReader m_File;
  bool m_bHaveTimeLine = false;
  // What is looked at in a line as it streams past.
  KeyCapture m_TimeKey;
  KeySearch m_PhotoKey;
  LineHash m_Hash;

  // Read ahead when the thread runs: the worker's batch, taken from m_Ready.
  Batch m_Batch;
  size_t m_nTaken = 0;
  std::thread m_Thread;
  std::mutex m_Mutex;
  std::condition_variable m_Changed;
  std::deque<Batch> m_Ready;
  bool m_bFinished = false;  // the thread has read every file
  bool m_bStopping = false;
};
