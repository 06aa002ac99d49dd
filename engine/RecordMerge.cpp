#include "engine/RecordMerge.h"

#include <algorithm>
#include <cstring>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "engine/Photo.h"
#include "engine/RecordFileFormat.h"
#include "platform/TextReader.h"

namespace {

uint64_t XxHash(std::string_view bytes) { return XXH3_64bits(bytes.data(), bytes.size()); }

RecordMerge::HashFunction g_hash = XxHash;

// A record's stored bytes are looked at through a window that holds at
// least this much of them, which a record with its photo fits in.
constexpr size_t kStoredView = size_t{64} << 10;

// How many stored bytes, from the start of a record's time line, its
// identity is gathered from: the time line with its LF, and for a photo the
// key's length more and the lines up to the one with the closing quote, with
// its LF. 0 when bytes end first.
size_t IdentityExtent(std::string_view bytes, bool hasPhoto) {
  size_t end = bytes.find('\n');
  if (end == std::string_view::npos) return 0;
  ++end;
  if (!hasPhoto) return end;
  const size_t text = end + kPhotoKey.size();
  const size_t quote = text < bytes.size() ? bytes.find('"', text) : std::string_view::npos;
  if (quote == std::string_view::npos) return 0;
  const size_t lineEnd = bytes.find('\n', quote);
  return lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
}

}  // namespace

bool GatherRecordIdentity(platform::TextReader& reader, uint64_t offset, bool hasPhoto,
                          std::string& bytes, std::string& line) {
  if (!reader.Seek(static_cast<int64_t>(offset), platform::SeekFrom::Begin) ||
      !reader.ReadString(line)) {
    return false;
  }
  bytes.assign(line);
  // A time line holds no line end, so the marker cannot be mistaken.
  bytes += hasPhoto ? "\nP" : "\nN";
  if (!hasPhoto) return true;
  // As the photo step gathers it: after the key's length, each line cut to
  // its limit, up to the line with the closing quote.
  if (!reader.Seek(static_cast<int64_t>(kPhotoKey.size()), platform::SeekFrom::Current)) {
    return false;
  }
  std::string_view text;
  while (reader.ReadLineView(text)) {
    bytes.append(text.substr(0, kPhotoLineLimit));
    if (text.find('"') != std::string_view::npos) break;
  }
  return !reader.ReadFailed();
}

RecordMerge::RecordMerge(std::vector<std::u16string> paths)
    : m_Paths(std::move(paths)), m_Readers(m_Paths.size()), m_Slots(1024, Slot{0, 0}) {}

RecordMerge::~RecordMerge() = default;

void RecordMerge::SetHashForTesting(HashFunction hash) { g_hash = hash != nullptr ? hash : XxHash; }

platform::TextReader* RecordMerge::ReaderOf(int file) {
  std::unique_ptr<platform::TextReader>& reader = m_Readers[static_cast<size_t>(file)];
  if (reader == nullptr) {
    reader = std::make_unique<platform::TextReader>();
    if (!reader->Open(m_Paths[static_cast<size_t>(file)], true)) return nullptr;
  }
  return reader->IsOpen() ? reader.get() : nullptr;
}

uint64_t RecordMerge::HashTimeLine(std::string_view timeLine) { return g_hash(timeLine); }

uint64_t RecordMerge::KeyOf(uint64_t lineHash, bool hasPhoto) {
  // A record with a photo and one without never meet.
  return hasPhoto ? lineHash ^ 0x9E3779B97F4A7C15ull : lineHash;
}

void RecordMerge::Prefetch(uint64_t lineHash) const {
  const size_t mask = m_Slots.size() - 1;
  __builtin_prefetch(&m_Slots[KeyOf(lineHash, false) & mask]);
  __builtin_prefetch(&m_Slots[KeyOf(lineHash, true) & mask]);
}

RecordMerge::Identity* RecordMerge::Find(uint64_t hash, int file, uint64_t offset, bool hasPhoto,
                                         bool& readFailed) {
  const size_t mask = m_Slots.size() - 1;
  bool gathered = false;
  const uint32_t tag = TagOf(hash);
  for (size_t slot = hash & mask; m_Slots[slot].identity != 0; slot = (slot + 1) & mask) {
    if (m_Slots[slot].tag != tag) continue;
    Identity& identity = m_Identities[m_Slots[slot].identity - 1];
    if (identity.hash != hash) continue;
    if (StoredAlike(file, offset, hasPhoto, identity)) return &identity;
    // Read through readers of their own, which walk each file forward, so
    // the scan's reader keeps its window.
    if (!gathered) {
      platform::TextReader* own = ReaderOf(file);
      if (own == nullptr || !GatherRecordIdentity(*own, offset, hasPhoto, m_Bytes, m_Line)) {
        readFailed = true;
        return nullptr;
      }
      gathered = true;
    }
    platform::TextReader* reader = ReaderOf(identity.file);
    if (reader == nullptr ||
        !GatherRecordIdentity(*reader, identity.offset, identity.hasPhoto, m_Other, m_Line)) {
      readFailed = true;
      return nullptr;
    }
    if (m_Other == m_Bytes) return &identity;
  }
  return nullptr;
}

bool RecordMerge::StoredAlike(int file, uint64_t offset, bool hasPhoto, const Identity& other) {
  // One reader cannot show two places of its file at once.
  if (other.file == file || other.hasPhoto != hasPhoto) return false;
  platform::TextReader* reader = ReaderOf(file);
  platform::TextReader* otherReader = ReaderOf(other.file);
  if (reader == nullptr || otherReader == nullptr) return false;
  bool clean = false;
  const std::string_view bytes = reader->RawBytesAt(offset, kStoredView, clean);
  // Without NUL and 0x1A, the bytes up to the extent are all that is read of
  // the record, and read the same wherever they are stored.
  const size_t extent = clean ? IdentityExtent(bytes, hasPhoto) : 0;
  if (extent == 0) return false;
  bool otherClean = false;  // bytes alike are as clean
  const std::string_view otherBytes = otherReader->RawBytesAt(other.offset, extent, otherClean);
  return otherBytes.size() >= extent && std::memcmp(bytes.data(), otherBytes.data(), extent) == 0;
}

void RecordMerge::Insert(uint32_t identity) {
  // Kept at most half full, so probes stay short.
  if (m_Identities.size() * 2 > m_Slots.size()) {
    m_Slots.assign(m_Slots.size() * 2, Slot{0, 0});
    for (uint32_t i = 0; i < identity; ++i) Place(i);
  }
  Place(identity);
}

void RecordMerge::Place(uint32_t identity) {
  const size_t mask = m_Slots.size() - 1;
  const uint64_t hash = m_Identities[identity].hash;
  size_t slot = hash & mask;
  while (m_Slots[slot].identity != 0) slot = (slot + 1) & mask;
  m_Slots[slot] = {identity + 1, TagOf(hash)};
}

RecordMerge::Verdict RecordMerge::Decide(int file, uint64_t offset, bool hasPhoto,
                                         uint64_t lineHash) {
  const uint64_t hash = KeyOf(lineHash, hasPhoto);
  bool readFailed = false;
  Identity* identity = Find(hash, file, offset, hasPhoto, readFailed);
  if (readFailed) return Verdict::ReadFailed;
  if (identity == nullptr) {
    const auto number = static_cast<uint16_t>(file);
    m_Identities.push_back({hash, offset, 0, 0, number, number, hasPhoto});
    Insert(static_cast<uint32_t>(m_Identities.size() - 1));
    identity = &m_Identities.back();
  }
  if (identity->lastFile != file) {
    identity->lastFile = static_cast<uint16_t>(file);
    identity->countInFile = 0;
  }
  // The n-th copy in this file is new when no earlier file held n copies.
  if (++identity->countInFile <= identity->kept) return Verdict::Repeat;
  identity->kept = identity->countInFile;
  return Verdict::Keep;
}
