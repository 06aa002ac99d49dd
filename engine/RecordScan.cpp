/*
 * Turns the list of files into one flat sequence of items: for each file its opening, its first
 * line, its key lines and an end. Produce makes them one by one, either called by Take on the
 * caller's thread or run by a thread that passes batches through a queue guarded by m_Mutex. Each
 * public call takes exactly one item, so callers must keep to the order: OpenNext, ReadFirstLine,
 * then Next until it gives false, even when the first line could not be read.
 */
#include "engine/RecordScan.h"

#include <utility>

#include "engine/AnnouncedNumber.h"
#include "engine/RecordFileFormat.h"
#include "engine/RecordMerge.h"

namespace {

// Lines handed over at a time, and batches read ahead at most: about a
// megabyte, however large the files.
constexpr size_t kBatchLines = 1024;
constexpr size_t kMaxBatches = 8;

// From the time key's first byte to the last date digit.
constexpr size_t kTimeKeyReach = 25;

// The twelve digits of a time line, read from its key on; positions past
// the line's end read as 0, which fails the date check.
void TakeDateDigits(std::string_view fromKey, char16_t* digits) {
  // Counted from the key's first byte. The digits stand in pairs with one byte between them, so
  // 10, 13, 16, 19 and 22 are left out; the last, 24, is why kTimeKeyReach is 25.
  static constexpr size_t kOffsets[12] = {8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 23, 24};
  for (size_t i = 0; i < 12; ++i) {
    const size_t pos = kOffsets[i];
    // Without the cast a byte such as 0xE9 could be sign-extended to 0xFFE9 where char is signed.
    digits[i] = pos < fromKey.size() ? static_cast<unsigned char>(fromKey[pos]) : 0;
  }
}

}  // namespace

RecordScan::RecordScan(std::vector<std::u16string> paths, bool merged, bool ahead)
    : m_Paths(std::move(paths)),
      m_bMerged(merged),
      m_TimeKey(kTimeKey, kTimeKeyReach, KeyCapture::Until::Keep),
      m_PhotoKey(kPhotoKey) {
  // Started in the body, once every member the thread uses has been constructed.
  if (ahead) m_Thread = std::thread([this] { ReadAhead(); });
}

RecordScan::~RecordScan() {
  if (!m_Thread.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Set under the lock, so the thread cannot miss it between testing its condition and going to
    // sleep. It looks at the flag only when handing over a batch, so the join may wait for the
    // batch being filled.
    m_bStopping = true;
  }
  m_Changed.notify_all();
  m_Thread.join();
}

bool RecordScan::Produce(Item& item) {
  item = Item();
  if (m_nFile >= m_Paths.size()) return false;
  switch (m_Stage) {
    case Stage::Open:
      item.kind = Item::Kind::Opened;
      item.ok = m_File.Open(m_Paths[m_nFile], m_bMerged);
      item.error = m_File.Error();
      // Begins anew with each file: a photo key ahead of the file's first time line is not
      // reported.
      m_bHaveTimeLine = false;
      if (item.ok) {
        m_Stage = Stage::FirstLine;
      } else {
        // A file that could not be opened gives this one item and no End; the stage stays Open for
        // the next file.
        ++m_nFile;
      }
      return true;
    case Stage::FirstLine:
      ReadFirst(item);
      m_Stage = Stage::Lines;
      return true;
    case Stage::Lines: break;
  }
  if (ReadKeyLine(item)) return true;
  item.kind = Item::Kind::End;
  item.ok = !m_File.ReadFailed();
  item.error = m_File.Error();
  m_File.Close();
  m_Stage = Stage::Open;
  ++m_nFile;
  return true;
}

void RecordScan::ReadFirst(Item& item) {
  item.kind = Item::Kind::FirstLine;
  KeySearch total(kTotalKey);
  AnnouncedNumber number;
  item.ok =
      m_File.ReadLinePieces([&](std::string_view piece, bool) { number.Feed(total.Feed(piece)); });
  item.first.hasTotalKey = total.Found();
  item.first.total = number.Value();
  item.error = m_File.Error();
}

bool RecordScan::ReadKeyLine(Item& item) {
  for (;;) {
    // Both keys hold a double quote; photo text lines, most of a file, have none.
    m_File.SkipLinesWithout('"');
    // Taken before the line is read, while the reader still stands at its beginning.
    const uint64_t offset = m_File.GetPosition();
    bool quote = false;
    m_TimeKey.Reset();
    m_PhotoKey.Reset();
    m_Hash.Reset();
    const bool read = m_File.ReadLinePieces([&](std::string_view piece, bool last) {
      quote = quote || piece.find('"') != std::string_view::npos;
      m_TimeKey.Feed(piece);
      if (!m_TimeKey.Found() && m_bHaveTimeLine) m_PhotoKey.Feed(piece);
      if (m_bMerged) m_Hash.Feed(piece, last);
    });
    if (!read) return false;
    if (!quote) continue;
    item.kind = Item::Kind::Line;
    // The time key wins when a line holds both keys.
    if (m_TimeKey.Found()) {
      item.line.kind = ScannedLine::Kind::TimeLine;
      item.line.offset = offset;
      TakeDateDigits(m_TimeKey.Text(), item.line.digits);
      if (m_bMerged) item.line.hash = RecordMerge::HashTimeLine(m_Hash.Digest());
      m_bHaveTimeLine = true;
      return true;
    }
    if (m_PhotoKey.Found()) {
      item.line.kind = ScannedLine::Kind::PhotoKey;
      return true;
    }
  }
}

void RecordScan::ReadAhead() {
  Batch batch;
  auto handOver = [&] {
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait(lock, [&] { return m_bStopping || m_Ready.size() < kMaxBatches; });
    if (m_bStopping) return false;
    m_Ready.push_back(std::move(batch));
    m_Changed.notify_all();
    batch = Batch();
    return true;
  };
  Item item;
  while (Produce(item)) {
    const bool line = item.kind == Item::Kind::Line;
    batch.push_back(item);
    // A file's opening, first line and end go at once: the worker waits on them.
    if ((batch.size() >= kBatchLines || !line) && !handOver()) return;
  }
  // No batch is left over here, since a file's last item is its End or its failed opening, and
  // both are handed over at once.
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_bFinished = true;
  m_Changed.notify_all();
}

RecordScan::Item RecordScan::Take() {
  if (!m_Thread.joinable()) {
    Item item;
    Produce(item);
    return item;
  }
  // Only the worker touches m_Batch and m_nTaken, so the lock is needed once a batch, not once an
  // item.
  if (m_nTaken == m_Batch.size()) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait(lock, [&] { return !m_Ready.empty() || m_bFinished; });
    // Batches still queued are taken before m_bFinished counts.
    if (m_Ready.empty()) return Item();
    m_Batch = std::move(m_Ready.front());
    m_Ready.pop_front();
    m_nTaken = 0;
    m_Changed.notify_all();
  }
  return m_Batch[m_nTaken++];
}

bool RecordScan::OpenNext(int& error) {
  m_bReadFailed = false;
  m_nError = 0;
  const Item item = Take();
  error = item.error;
  return item.kind == Item::Kind::Opened && item.ok;
}

bool RecordScan::ReadFirstLine(FirstLine& first, int& error) {
  const Item item = Take();
  first = item.first;
  error = item.error;
  return item.kind == Item::Kind::FirstLine && item.ok;
}

bool RecordScan::Next(ScannedLine& line) {
  const Item item = Take();
  if (item.kind == Item::Kind::Line) {
    line = item.line;
    return true;
  }
  m_bReadFailed = !item.ok;
  m_nError = item.error;
  return false;
}
