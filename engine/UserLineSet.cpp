/*
 * Tells whether a line repeats an earlier one of the job without holding any text. Insert looks
 * the hash up in a multimap, and SameLine settles each match by streaming both lines from disk.
 * Only the first place of each distinct line is stored, so different lines with one hash stand
 * side by side. A false from Insert means a repeat only while readFailed is false.
 */
#include "engine/UserLineSet.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/TextReader.h"

namespace {

// The next piece of the line reader is in, skipping empty ones; false at
// its end.
bool NextBytes(platform::TextReader& reader, std::string_view& bytes) {
  while (bytes.empty()) {
    if (!reader.NextPiece(bytes)) return false;
  }
  return true;
}

// Whether the lines the two readers have begun are the same bytes.
bool SamePieces(platform::TextReader& a, platform::TextReader& b) {
  std::string_view left;
  std::string_view right;
  for (;;) {
    const bool moreLeft = NextBytes(a, left);
    const bool moreRight = NextBytes(b, right);
    // The lines are the same only if both end in the same round: "abc" against "abcd" differs
    // here.
    if (!moreLeft || !moreRight) return !moreLeft && !moreRight;
    // Pieces need not be cut alike: "abcd", "ef" against "ab", "cdef" is compared as three steps
    // of two bytes.
    const size_t common = std::min(left.size(), right.size());
    if (std::memcmp(left.data(), right.data(), common) != 0) return false;
    left.remove_prefix(common);
    right.remove_prefix(common);
  }
}

UserLineSet::HashFunction g_hash = nullptr;

}  // namespace

void UserLineSet::SetHashForTesting(HashFunction hash) { g_hash = hash; }

// The reader lists take their size from m_Paths, which is declared before them and already filled;
// paths has been moved from.
UserLineSet::UserLineSet(std::vector<std::u16string> paths)
    : m_Paths(std::move(paths)), m_Readers(m_Paths.size()), m_EarlierReaders(m_Paths.size()) {}

// Defined here because TextReader is only declared in the header, and destroying the readers needs
// the full type.
UserLineSet::~UserLineSet() = default;

platform::TextReader* UserLineSet::ReaderOf(Readers& readers, int file, int& error) {
  std::unique_ptr<platform::TextReader>& reader = readers[static_cast<size_t>(file)];
  if (reader == nullptr) {
    reader = std::make_unique<platform::TextReader>();
    // The job reads the same file meanwhile.
    if (!reader->Open(m_Paths[static_cast<size_t>(file)], true)) {
      error = reader->Error();
      return nullptr;
    }
  }
  // A reader that failed to open keeps its place, so later calls give null without trying again.
  return reader->IsOpen() ? reader.get() : nullptr;
}

bool UserLineSet::SameLine(const Place& line, const Place& other, bool& readFailed, int& error) {
  // Two sets of readers, because both lines may stand in the same file and a reader has only one
  // position.
  platform::TextReader* own = ReaderOf(m_Readers, line.file, error);
  platform::TextReader* earlier = ReaderOf(m_EarlierReaders, other.file, error);
  if (own == nullptr || earlier == nullptr) {
    readFailed = true;
    return false;
  }
  // Both were read as lines before: a line that cannot be begun again
  // could not be read.
  const bool begun = own->Seek(static_cast<int64_t>(line.offset), platform::SeekFrom::Begin) &&
                     earlier->Seek(static_cast<int64_t>(other.offset), platform::SeekFrom::Begin) &&
                     own->BeginLine() && earlier->BeginLine();
  const bool same = begun && SamePieces(*own, *earlier);
  if (!begun || own->ReadFailed() || earlier->ReadFailed()) {
    readFailed = true;
    error = own->ReadFailed() ? own->Error() : earlier->Error();
    return false;
  }
  return same;
}

bool UserLineSet::Insert(int file, uint64_t offset, uint64_t hash, bool& readFailed, int& error) {
  readFailed = false;
  error = 0;
  if (g_hash != nullptr) hash = g_hash(hash);
  const Place line{offset, file};
  const auto [first, last] = m_Lines.equal_range(hash);
  for (auto it = first; it != last; ++it) {
    if (SameLine(line, it->second, readFailed, error)) return false;
    if (readFailed) return false;
  }
  m_Lines.emplace(hash, line);
  return true;
}
