#include "engine/RecordIdentity.h"

#include <algorithm>
#include <cstring>

#include "engine/Photo.h"
#include "engine/RecordFileFormat.h"
#include "platform/TextReader.h"

namespace {

// A time line holds no line end, so the marker cannot be mistaken.
constexpr std::string_view kPhotoMarker = "\nP";
constexpr std::string_view kNoPhotoMarker = "\nN";

}  // namespace

RecordIdentity::RecordIdentity(platform::TextReader& reader, uint64_t offset, bool hasPhoto)
    : m_Reader(reader), m_nOffset(offset), m_bHasPhoto(hasPhoto) {}

bool RecordIdentity::Fail() {
  m_bFailed = true;
  m_Stage = Stage::End;
  return false;
}

bool RecordIdentity::Next(std::string_view& bytes) {
  switch (m_Stage) {
    case Stage::Start:
      if (!m_Reader.Seek(static_cast<int64_t>(m_nOffset), platform::SeekFrom::Begin) ||
          !m_Reader.BeginLine()) {
        return Fail();
      }
      m_Stage = Stage::TimeLine;
      [[fallthrough]];
    case Stage::TimeLine:
      if (m_Reader.NextPiece(bytes)) return true;
      if (m_Reader.ReadFailed()) return Fail();
      m_Stage = Stage::Marker;
      [[fallthrough]];
    case Stage::Marker:
      bytes = m_bHasPhoto ? kPhotoMarker : kNoPhotoMarker;
      m_Stage = m_bHasPhoto ? Stage::PhotoLine : Stage::End;
      // As the photo step gathers it: after the key's length.
      if (m_bHasPhoto &&
          !m_Reader.Seek(static_cast<int64_t>(kPhotoKey.size()), platform::SeekFrom::Current)) {
        return Fail();
      }
      return true;
    case Stage::PhotoLine:
    case Stage::PhotoPiece: return NextPhotoBytes(bytes);
    case Stage::End: return false;
  }
  return false;
}

// Each line cut to its limit, up to the line with the closing quote; the
// file's end ends the text too.
bool RecordIdentity::NextPhotoBytes(std::string_view& bytes) {
  for (;;) {
    if (m_Stage == Stage::PhotoLine) {
      if (!m_Reader.BeginLine()) {
        m_Stage = Stage::End;
        return m_Reader.ReadFailed() ? Fail() : false;
      }
      m_nLineTaken = 0;
      m_bLineQuote = false;
      m_Stage = Stage::PhotoPiece;
    }
    std::string_view piece;
    while (m_Reader.NextPiece(piece)) {
      m_bLineQuote = m_bLineQuote || piece.find('"') != std::string_view::npos;
      const size_t take = std::min(piece.size(), kPhotoLineLimit - m_nLineTaken);
      if (take == 0) continue;
      m_nLineTaken += take;
      bytes = piece.substr(0, take);
      return true;
    }
    if (m_Reader.ReadFailed()) return Fail();
    if (m_bLineQuote) {
      m_Stage = Stage::End;
      return false;
    }
    m_Stage = Stage::PhotoLine;
  }
}

bool SameIdentity(RecordIdentity& a, RecordIdentity& b, bool& failed) {
  std::string_view left;
  std::string_view right;
  bool moreLeft = true;
  bool moreRight = true;
  bool same = true;
  while (same) {
    while (left.empty() && moreLeft) moreLeft = a.Next(left);
    while (right.empty() && moreRight) moreRight = b.Next(right);
    if (left.empty() || right.empty()) {
      same = left.empty() && right.empty();
      break;
    }
    const size_t common = std::min(left.size(), right.size());
    same = std::memcmp(left.data(), right.data(), common) == 0;
    left.remove_prefix(common);
    right.remove_prefix(common);
  }
  // Read to their ends all the same: a file that cannot be read fails the
  // scan, whether the records differ or not.
  std::string_view rest;
  while (moreLeft && a.Next(rest)) {
  }
  while (moreRight && b.Next(rest)) {
  }
  failed = a.Failed() || b.Failed();
  return same && !failed;
}
