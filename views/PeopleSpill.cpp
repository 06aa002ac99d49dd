#include "views/PeopleSpill.h"

#include <algorithm>

#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace views {
namespace {

constexpr size_t kReadBlock = size_t{64} * 1024;
// Beyond a run's size, for the row that ends it; a longer one still fits.
constexpr size_t kRowSlack = size_t{64} * 1024;

// A row: the four lengths (id, name, photo, source; four bytes each, least
// significant first), the twelve date digits, then the four texts.
constexpr size_t kHeadSize = 16;
constexpr size_t kDateSize = 12;

void AppendLength(std::string& out, size_t length) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((length >> shift) & 0xFF);
}

uint32_t ReadLength(const char* bytes) {
  uint32_t length = 0;
  for (int i = 3; i >= 0; --i) length = (length << 8) | static_cast<unsigned char>(bytes[i]);
  return length;
}

size_t RowSize(const char* row) {
  return kHeadSize + kDateSize + ReadLength(row) + ReadLength(row + 4) + ReadLength(row + 8) +
         ReadLength(row + 12);
}

std::string_view RowId(const char* row) { return {row + kHeadSize + kDateSize, ReadLength(row)}; }

void ParseRow(const char* row, SpillRow& out) {
  const char* text = row + kHeadSize + kDateSize;
  out.date = {row + kHeadSize, kDateSize};
  out.id = {text, ReadLength(row)};
  text += out.id.size();
  out.name = {text, ReadLength(row + 4)};
  text += out.name.size();
  out.photo = {text, ReadLength(row + 8)};
  text += out.photo.size();
  out.source = {text, ReadLength(row + 12)};
}

}  // namespace

// One sorted run of the file, read a block at a time.
struct PeopleSpill::Run {
  uint64_t next = 0;  // file offset of the first byte not yet in the buffer
  uint64_t end = 0;
  std::string buffer;
  size_t place = 0;  // the current row's start in the buffer
  SpillRow row;

  // Makes size bytes from place available; false at the run's end or on
  // an error.
  bool Ensure(platform::sys::FileHandle file, size_t size, int& error, bool& failed) {
    if (buffer.size() - place >= size) return true;
    buffer.erase(0, place);
    place = 0;
    const size_t wanted = std::max(kReadBlock, size - buffer.size());
    const size_t take = static_cast<size_t>(std::min<uint64_t>(wanted, end - next));
    if (buffer.size() + take < size) return false;
    const size_t had = buffer.size();
    buffer.resize(had + take);
    const int64_t got = platform::sys::ReadAt(file, buffer.data() + had, take, next, error);
    if (got != static_cast<int64_t>(take)) {
      failed = true;
      return false;
    }
    next += take;
    return true;
  }

  // Parses the row at place.
  bool Load(platform::sys::FileHandle file, int& error, bool& failed) {
    if (!Ensure(file, kHeadSize, error, failed)) return false;
    const size_t size = RowSize(buffer.data() + place);
    if (!Ensure(file, size, error, failed)) return false;
    ParseRow(buffer.data() + place, row);
    return true;
  }

  size_t CurrentSize() const { return RowSize(buffer.data() + place); }
};

PeopleSpill::PeopleSpill(size_t runBytes) : m_RunBytes(runBytes) {}
PeopleSpill::~PeopleSpill() { Remove(); }

bool PeopleSpill::Create(const std::u16string& jobFolder, const std::u16string& name) {
  // The job folder is this job's alone: the name needs no process number.
  m_Path = platform::JoinPath(jobFolder, platform::BinaryWriter::TemporaryName(name, 0, 0));
  // Room for a whole run and its last row, so the run never doubles its
  // buffer on the way.
  m_Rows.reserve(m_RunBytes + kRowSlack);
  return m_Writer.CreateWhole(m_Path);
}

bool PeopleSpill::Add(const SpillRow& row) {
  m_Order.push_back(static_cast<uint32_t>(m_Rows.size()));
  for (const std::string_view text : {row.id, row.name, row.photo, row.source}) {
    AppendLength(m_Rows, text.size());
  }
  m_Rows += row.date;
  for (const std::string_view text : {row.id, row.name, row.photo, row.source}) m_Rows += text;
  return m_Rows.size() < m_RunBytes || WriteRun();
}

bool PeopleSpill::WriteRun() {
  if (m_Order.empty()) return true;
  // Stable: a person's rows keep the order they came in, newest first.
  std::stable_sort(m_Order.begin(), m_Order.end(), [&](uint32_t a, uint32_t b) {
    return RowId(m_Rows.data() + a) < RowId(m_Rows.data() + b);
  });
  // Row by row through the writer's buffer: no sorted copy of the run.
  bool written = true;
  for (const uint32_t place : m_Order) {
    written =
        m_Writer.Write(std::string_view(m_Rows).substr(place, RowSize(m_Rows.data() + place)));
    if (!written) break;
  }
  auto run = std::make_unique<Run>();
  run->next = m_Written;
  run->end = m_Written + m_Rows.size();
  m_Written = run->end;
  m_Runs.push_back(std::move(run));
  m_Rows.clear();
  m_Order.clear();
  return written;
}

bool PeopleSpill::StartReading() {
  if (!WriteRun() || !m_Writer.Commit()) return false;
  // Nothing more is gathered: the run's buffer goes back before the merge's
  // buffers come, while another spill may still be gathering.
  std::string().swap(m_Rows);
  std::vector<uint32_t>().swap(m_Order);
  m_bNamed = true;
  m_File = platform::sys::OpenForReading(m_Path, m_nReadError);
  if (m_File == platform::sys::kNoFile) {
    m_bReadFailed = true;
    return false;
  }
  for (size_t i = 0; i < m_Runs.size(); ++i) {
    if (m_Runs[i]->Load(m_File, m_nReadError, m_bReadFailed)) m_Heap.push_back(i);
    if (m_bReadFailed) return false;
  }
  std::make_heap(m_Heap.begin(), m_Heap.end(), [&](size_t a, size_t b) {
    return std::make_pair(m_Runs[a]->row.id, a) > std::make_pair(m_Runs[b]->row.id, b);
  });
  return true;
}

bool PeopleSpill::Next(SpillRow& row) {
  // Runs hold ever older rows, so of equal ids the earlier run's come first.
  auto later = [&](size_t a, size_t b) {
    return std::make_pair(m_Runs[a]->row.id, a) > std::make_pair(m_Runs[b]->row.id, b);
  };
  // The run whose row was handed out last moves on only now, so the views
  // of that row held until this call.
  if (m_Pending != kNone) {
    Run& run = *m_Runs[m_Pending];
    run.place += run.CurrentSize();
    if (run.Load(m_File, m_nReadError, m_bReadFailed)) {
      m_Heap.push_back(m_Pending);
      std::push_heap(m_Heap.begin(), m_Heap.end(), later);
    }
    m_Pending = kNone;
    if (m_bReadFailed) return false;
  }
  if (m_Heap.empty()) return false;
  std::pop_heap(m_Heap.begin(), m_Heap.end(), later);
  m_Pending = m_Heap.back();
  m_Heap.pop_back();
  row = m_Runs[m_Pending]->row;
  return true;
}

void PeopleSpill::Remove() {
  m_Writer.Abandon();
  if (m_File != platform::sys::kNoFile) {
    int error = 0;
    platform::sys::CloseFile(m_File, error);
    m_File = platform::sys::kNoFile;
  }
  if (m_bNamed) platform::RemoveFile(m_Path);
  m_bNamed = false;
}

int PeopleSpill::Error() const { return m_Writer.Error() != 0 ? m_Writer.Error() : m_nReadError; }

}  // namespace views
