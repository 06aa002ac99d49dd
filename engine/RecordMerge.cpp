#include "engine/RecordMerge.h"

#include <algorithm>
#include <cstring>

#include "engine/RecordFileFormat.h"
#include "engine/RecordIdentity.h"
#include "platform/TextReader.h"

namespace {

uint64_t XxHash(uint64_t lineHash) { return lineHash; }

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

RecordMerge::RecordMerge(std::vector<std::u16string> paths)
    : m_Paths(std::move(paths)),
      m_Readers(m_Paths.size()),
      m_EarlierReaders(m_Paths.size()),
      m_Slots(1024, Slot{0, 0}) {}

RecordMerge::~RecordMerge() = default;

void RecordMerge::SetHashForTesting(HashFunction hash) { g_hash = hash != nullptr ? hash : XxHash; }

platform::TextReader* RecordMerge::ReaderOf(Readers& readers, int file) {
  std::unique_ptr<platform::TextReader>& reader = readers[static_cast<size_t>(file)];
  if (reader == nullptr) {
    reader = std::make_unique<platform::TextReader>();
    if (!reader->Open(m_Paths[static_cast<size_t>(file)], true)) return nullptr;
  }
  return reader->IsOpen() ? reader.get() : nullptr;
}

uint64_t RecordMerge::HashTimeLine(uint64_t lineHash) { return g_hash(lineHash); }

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
  const uint32_t tag = TagOf(hash);
  for (size_t slot = hash & mask; m_Slots[slot].identity != 0; slot = (slot + 1) & mask) {
    if (m_Slots[slot].tag != tag) continue;
    Identity& identity = m_Identities[m_Slots[slot].identity - 1];
    if (identity.hash != hash) continue;
    if (StoredAlike(file, offset, hasPhoto, identity)) return &identity;
    // Read through readers of their own, which walk each file forward, so
    // the scan's reader keeps its window.
    platform::TextReader* own = ReaderOf(m_Readers, file);
    platform::TextReader* earlier = ReaderOf(m_EarlierReaders, identity.file);
    if (own == nullptr || earlier == nullptr) {
      readFailed = true;
      return nullptr;
    }
    RecordIdentity record(*own, offset, hasPhoto);
    RecordIdentity other(*earlier, identity.offset, identity.hasPhoto);
    if (SameIdentity(record, other, readFailed)) return &identity;
    if (readFailed) return nullptr;
  }
  return nullptr;
}

bool RecordMerge::StoredAlike(int file, uint64_t offset, bool hasPhoto, const Identity& other) {
  // One reader cannot show two places of its file at once.
  if (other.file == file || other.hasPhoto != hasPhoto) return false;
  platform::TextReader* reader = ReaderOf(m_Readers, file);
  platform::TextReader* otherReader = ReaderOf(m_EarlierReaders, other.file);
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
