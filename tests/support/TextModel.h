// The reference for reading a record file: the text-mode rules written out
// the plain way, one byte at a time over the whole file held in memory.
// The reader's tests and the fuzz targets compare the real readers against it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/TextReader.h"

namespace testing_support {

class TextModel {
 public:
  explicit TextModel(std::string_view file) : file_(file) {}

  // One line without its LF (CR LF counts as LF); a NUL ends the line's text
  // and the rest up to the LF is skipped; 0x1A ends the file and stays
  // unread; a line that begins with NUL reads as the end of the file. Both
  // ends hold until a Seek.
  bool ReadString(std::string& line) {
    line.clear();
    if (atEnd_ || position_ >= file_.size()) return false;
    if (file_[position_] == '\0') {
      atEnd_ = true;
      return false;
    }
    bool consumed = false;
    bool textEnded = false;
    while (position_ < file_.size()) {
      const char byte = file_[position_];
      if (byte == kEndOfFile) {
        atEnd_ = true;
        return consumed;
      }
      ++position_;
      if (byte == '\n') {
        if (!textEnded && !line.empty() && line.back() == '\r') line.pop_back();
        return true;
      }
      consumed = true;
      if (byte == '\0') textEnded = true;
      if (!textEnded) line += byte;
    }
    return consumed;
  }

  // Text-mode bytes: CR LF as LF, a lone CR as itself, up to 0x1A.
  std::string Read(size_t size) {
    std::string out;
    while (out.size() < size && !atEnd_ && position_ < file_.size()) {
      const char byte = file_[position_];
      if (byte == kEndOfFile) {
        atEnd_ = true;
        break;
      }
      ++position_;
      if (byte == '\r' && position_ < file_.size() && file_[position_] == '\n') {
        ++position_;
        out += '\n';
      } else {
        out += byte;
      }
    }
    return out;
  }

  // To the start of the line that holds the first byte, NUL or 0x1A from the
  // position on, or of the unfinished last line; an end stays where it is.
  void SkipLinesWithout(char byte) {
    if (atEnd_) return;
    uint64_t lineStart = position_;
    for (uint64_t at = position_; at < file_.size(); ++at) {
      const char c = file_[at];
      if (c == byte || c == '\0' || c == kEndOfFile) break;
      if (c == '\n') lineStart = at + 1;
    }
    position_ = lineStart;
  }

  uint64_t GetPosition() const { return position_; }

  bool Seek(int64_t offset, platform::SeekFrom from) {
    __int128 target = offset;
    if (from == platform::SeekFrom::Current) target += position_;
    if (from == platform::SeekFrom::End) target += file_.size();
    if (target < 0 || target > INT64_MAX) return false;
    position_ = static_cast<uint64_t>(target);
    atEnd_ = false;
    return true;
  }

 private:
  static constexpr char kEndOfFile = 0x1A;
  std::string_view file_;
  uint64_t position_ = 0;
  bool atEnd_ = false;
};

}  // namespace testing_support
