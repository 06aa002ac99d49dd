// The reference for photos: gathering the text after a record's time line
// and decoding it, written out the plain way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fuzzing {

// The bytes of a photo text (every group of four characters gives three
// bytes, '=' counts 0), or nothing when it is refused.
std::optional<std::string> DecodeModel(std::string_view text);

struct PhotoModel {
  int error = 0;          // the message id of a refusal, 0 when the file is written
  std::string bytes;      // the photo file's bytes
  uint64_t position = 0;  // where the record file stands afterwards
};

// The photo whose line begins at position: the key's 7 bytes are skipped,
// lines of at most 255 characters are joined up to the first line with a
// double quote, and the last character (the quote) is dropped. A text of
// more than 131071 characters with its quote is refused with message 24.
PhotoModel ExtractModel(std::string_view file, uint64_t position);

}  // namespace fuzzing
