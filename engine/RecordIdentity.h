// The bytes that identify a record of an access record file, read as they
// stream past: its time line, whether it has a photo, and its photo text as
// gathered for the photo file (each line's first 255 characters, up to the
// line with the closing quote). Two records are the same when these bytes
// are; they are compared piece by piece, so neither is held whole.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {
class TextReader;
}

class RecordIdentity {
 public:
  // The identity of the record whose time line begins at offset, read
  // through reader, which no one else uses until it has ended.
  RecordIdentity(platform::TextReader& reader, uint64_t offset, bool hasPhoto);
  // The next bytes of it, a view that holds until the next call; false at
  // its end, or once the file could not be read (Failed).
  bool Next(std::string_view& bytes);
  bool Failed() const { return m_bFailed; }

 private:
  enum class Stage { Start, TimeLine, Marker, PhotoLine, PhotoPiece, End };
  bool NextPhotoBytes(std::string_view& bytes);
  bool Fail();

  platform::TextReader& m_Reader;
  uint64_t m_nOffset;
  bool m_bHasPhoto;
  Stage m_Stage = Stage::Start;
  bool m_bFailed = false;
  size_t m_nLineTaken = 0;    // of the photo line being read
  bool m_bLineQuote = false;  // it holds a double quote
};

// Whether the two identities are the same bytes; failed when either file
// could not be read to the end of its identity.
bool SameIdentity(RecordIdentity& a, RecordIdentity& b, bool& failed);
