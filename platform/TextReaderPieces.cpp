// A line of the record file as it streams past, a window's piece at a time,
// with the same text-mode rules as ReadString: memory stays that of the
// window however long the line is.
#include <cstring>

#include "platform/TextReader.h"

namespace platform {
namespace {

constexpr char kEndOfFileByte = 0x1A;
constexpr std::string_view kCarriageReturn = "\r";

const char* Find(const char* begin, char byte, size_t length) {
  return static_cast<const char*>(std::memchr(begin, byte, length));
}

}  // namespace

bool TextReader::LineInWindow(std::string_view& line) {
  if (file_ == sys::kNoFile || endOfFile_ || !EnsureWindow() || !WindowClean()) return false;
  const char* begin = Current();
  const char* lineFeed = Find(begin, '\n', Available());
  if (lineFeed == nullptr) return false;
  size_t length = static_cast<size_t>(lineFeed - begin);
  position_ += length + 1;
  if (length > 0 && begin[length - 1] == '\r') --length;
  line = std::string_view(begin, length);
  inLine_ = false;
  return true;
}

bool TextReader::BeginLine() {
  inLine_ = false;
  lineTextEnded_ = false;
  heldCarriageReturn_ = false;
  if (file_ == sys::kNoFile || endOfFile_ || !EnsureWindow()) return false;
  const char first = *Current();
  if (first == '\0' || first == kEndOfFileByte) {
    // A line that begins with NUL reads as the end of the file, as a 0x1A
    // does, until a Seek.
    endOfFile_ = true;
    return false;
  }
  inLine_ = true;
  return true;
}

bool TextReader::NextPiece(std::string_view& piece) {
  while (inLine_) {
    if (!EnsureWindow()) {
      inLine_ = false;
      // A CR that ends an unfinished last line stays; a failed read makes
      // the line no line.
      if (!heldCarriageReturn_ || readFailed_) return false;
      heldCarriageReturn_ = false;
      piece = kCarriageReturn;
      return true;
    }
    const char* begin = Current();
    if (heldCarriageReturn_) {
      heldCarriageReturn_ = false;
      if (*begin != '\n') {
        piece = kCarriageReturn;
        return true;
      }
    }
    const size_t available = Available();
    const char* lineFeed = Find(begin, '\n', available);
    size_t span = lineFeed ? static_cast<size_t>(lineFeed - begin) : available;
    const bool clean = WindowClean();
    const char* endMark = clean ? nullptr : Find(begin, kEndOfFileByte, span);
    if (endMark) span = static_cast<size_t>(endMark - begin);
    size_t text = 0;
    if (!lineTextEnded_) {
      const char* nul = clean ? nullptr : Find(begin, '\0', span);
      text = nul ? static_cast<size_t>(nul - begin) : span;
      lineTextEnded_ = nul != nullptr;
    }
    position_ += span;
    if (endMark) {
      endOfFile_ = true;  // position_ stays on the 0x1A
      inLine_ = false;
    } else if (lineFeed) {
      ++position_;
      inLine_ = false;
    }
    // The CR right before the LF is the CR of a CR LF pair; one at the
    // window's end waits to see the next byte.
    if (!lineTextEnded_ && text > 0 && begin[text - 1] == '\r' && !endMark) {
      if (lineFeed) {
        --text;
      } else {
        --text;
        heldCarriageReturn_ = true;
      }
    }
    if (text > 0) {
      piece = std::string_view(begin, text);
      return true;
    }
  }
  return false;
}

bool TextReader::ReadLinePrefix(std::string& prefix, size_t limit) {
  prefix.clear();
  return ReadLinePieces([&](std::string_view piece, bool) {
    if (prefix.size() < limit) prefix.append(piece.substr(0, limit - prefix.size()));
  });
}

bool TextReader::SkipLine() {
  return ReadLinePieces([](std::string_view, bool) {});
}

}  // namespace platform
