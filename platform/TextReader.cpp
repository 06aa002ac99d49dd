#include "platform/TextReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

#ifdef KORVEL_SMALL_READER_WINDOWS
// Fuzz builds read in windows of a few bytes, so that small inputs meet every
// window edge (a line, a CR LF pair or a 0x1A across two windows, jumps).
constexpr size_t kWindowSize = 256;
constexpr size_t kLookAhead = 16;
constexpr size_t kJumpWindowSize = 32;
#else
// One read fills this much; lines and copies run through it with memchr.
constexpr size_t kWindowSize = size_t{1} << 20;
// A window loaded for a backward jump ends this far after its target, so the
// record's own line and its photo lines are in it, and the window then serves
// the next targets, which usually lie just before this one.
constexpr size_t kLookAhead = size_t{64} << 10;
// A jump far from the current window is no walk through the file: a smaller
// read suffices, so random jumps don't each cost a full window.
constexpr size_t kJumpWindowSize = size_t{128} << 10;
#endif
constexpr char kEndOfFileByte = 0x1A;

const char* Find(const char* begin, char byte, size_t length) {
  return static_cast<const char*>(std::memchr(begin, byte, length));
}

}  // namespace

TextReader::~TextReader() { Close(); }

bool TextReader::Open(const std::u16string& path, bool shareRead) {
  Close();
  const sys::FileHandle file = sys::OpenForReading(path, error_, shareRead);
  if (file == sys::kNoFile) return false;
  if (!buffer_) buffer_.reset(new char[kWindowSize]);
  file_ = file;
  return true;
}

void TextReader::Adopt(sys::FileHandle file) {
  Close();
  if (!buffer_) buffer_.reset(new char[kWindowSize]);
  file_ = file;
}

bool TextReader::ReadsFileAt(const std::u16string& path) {
  return file_ != sys::kNoFile && sys::IsFileAt(file_, path, error_);
}

void TextReader::Close() {
  // Nothing was written: a failing close loses nothing.
  int ignored = 0;
  if (file_ != sys::kNoFile) sys::CloseFile(file_, ignored);
  file_ = sys::kNoFile;
  bufferStart_ = 0;
  bufferLength_ = 0;
  position_ = 0;
  endOfFile_ = false;
  inLine_ = false;
  readFailed_ = false;
  error_ = 0;
}

bool TextReader::LoadWindow(uint64_t start, size_t size) {
  // A short count means the end of the file: the window is full otherwise,
  // so a backward window always reaches its target.
  const int64_t got = sys::ReadAt(file_, buffer_.get(), size, start, error_);
  if (got < 0) {
    readFailed_ = true;
    bufferLength_ = 0;
    return false;
  }
  if (got == 0) return false;  // nothing there: the old window stays valid
  bufferStart_ = start;
  bufferLength_ = static_cast<size_t>(got);
  windowChecked_ = false;
  return true;
}

bool TextReader::EnsureWindow() {
  const uint64_t windowEnd = bufferStart_ + bufferLength_;
  if (position_ >= bufferStart_ && position_ < windowEnd) return true;
  if (file_ == sys::kNoFile || readFailed_) return false;
  uint64_t start = position_;
  size_t size = kWindowSize;
  if (position_ < bufferStart_) {
    // Backward: end the window a little after the target.
    if (bufferStart_ - position_ > kWindowSize) size = kJumpWindowSize;
    const uint64_t reach = position_ + kLookAhead;
    start = reach > size ? reach - size : 0;
  } else if (position_ - windowEnd > kWindowSize) {
    size = kJumpWindowSize;
  }
  return LoadWindow(start, size) && position_ >= bufferStart_ &&
         position_ < bufferStart_ + bufferLength_;
}

bool TextReader::ReadString(std::string& line) {
  line.clear();
  if (file_ == sys::kNoFile || endOfFile_) return false;
  bool consumed = false;   // a byte of this line has been taken
  bool textEnded = false;  // a NUL ended the text; the rest is skipped
  while (EnsureWindow()) {
    const char* begin = Current();
    const size_t available = Available();
    if (!consumed && begin[0] == '\0') {
      // A line that begins with NUL reads as the end of the file, and stays
      // so, like a 0x1A, until a Seek.
      endOfFile_ = true;
      return false;
    }
    const char* lineFeed = Find(begin, '\n', available);
    size_t span = lineFeed ? static_cast<size_t>(lineFeed - begin) : available;
    const char* endMark = Find(begin, kEndOfFileByte, span);
    if (endMark) span = static_cast<size_t>(endMark - begin);

    if (!textEnded) {
      const char* nul = Find(begin, '\0', span);
      line.append(begin, nul ? static_cast<size_t>(nul - begin) : span);
      textEnded = nul != nullptr;
    }
    position_ += span;
    consumed = consumed || span > 0;

    if (endMark) {
      endOfFile_ = true;  // position_ stays on the 0x1A
      break;
    }
    if (lineFeed) {
      ++position_;
      // The line holds the bytes right before the LF, so a CR at its end,
      // even one from the previous window, is the CR of a CR LF pair.
      if (!textEnded && !line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
  }
  if (readFailed_) {
    line.clear();  // a line cut short by an I/O error is no line
    return false;
  }
  return consumed;
}

void TextReader::SkipLinesWithout(char byte) {
  if (file_ == sys::kNoFile || endOfFile_) return;
  uint64_t lineStart = position_;
  while (EnsureWindow()) {
    const char* begin = Current();
    size_t span = Available();
    bool found = false;
    for (const char stop : {byte, '\0', kEndOfFileByte}) {
      if (const char* at = Find(begin, stop, span)) {
        span = static_cast<size_t>(at - begin);
        found = true;
      }
    }
    // The line that holds the stop starts after the last LF before it.
    for (size_t i = span; i > 0; --i) {
      if (begin[i - 1] == '\n') {
        lineStart = position_ + i;
        break;
      }
    }
    if (found) break;
    position_ += span;
  }
  position_ = lineStart;
}

bool TextReader::WindowClean() {
  if (!windowChecked_) {
    windowClean_ = !Find(buffer_.get(), '\0', bufferLength_) &&
                   !Find(buffer_.get(), kEndOfFileByte, bufferLength_);
    windowChecked_ = true;
  }
  return windowClean_;
}

bool TextReader::ReadLineView(std::string_view& line) {
  if (file_ != sys::kNoFile && !endOfFile_ && EnsureWindow()) {
    // Without NUL and 0x1A a line that ends in the window is its bytes.
    const char* begin = Current();
    const char* lineFeed = WindowClean() ? Find(begin, '\n', Available()) : nullptr;
    if (lineFeed != nullptr) {
      size_t length = static_cast<size_t>(lineFeed - begin);
      position_ += length + 1;
      if (length > 0 && begin[length - 1] == '\r') --length;
      line = std::string_view(begin, length);
      return true;
    }
  }
  const bool read = ReadString(viewLine_);
  line = viewLine_;
  return read;
}

std::string_view TextReader::RawBytesAt(uint64_t offset, size_t want, bool& clean) {
  clean = false;
  if (file_ == sys::kNoFile || readFailed_) return {};
  const uint64_t windowEnd = bufferStart_ + bufferLength_;
  const bool held = offset >= bufferStart_ && offset < windowEnd &&
                    windowEnd - offset >= std::min(want, kWindowSize);
  // A window loaded at offset starts there and holds at least a byte.
  if (!held && !LoadWindow(offset, kWindowSize)) return {};
  clean = WindowClean();
  const size_t at = static_cast<size_t>(offset - bufferStart_);
  return std::string_view(buffer_.get() + at, bufferLength_ - at);
}

size_t TextReader::Read(char* buffer, size_t size) {
  if (file_ == sys::kNoFile) return 0;
  size_t stored = 0;
  while (stored < size && !endOfFile_ && EnsureWindow()) {
    const char* begin = Current();
    const size_t available = Available();
    const size_t wanted = std::min(available, size - stored);
    const char* endMark = Find(begin, kEndOfFileByte, wanted);
    const size_t limit = endMark ? static_cast<size_t>(endMark - begin) : wanted;
    const char* carriageReturn = Find(begin, '\r', limit);
    const size_t plain = carriageReturn ? static_cast<size_t>(carriageReturn - begin) : limit;

    std::memcpy(buffer + stored, begin, plain);
    stored += plain;
    position_ += plain;
    if (carriageReturn) {
      // CR LF becomes LF; the LF may be the first byte of the next window.
      ++position_;
      char out = '\r';
      if (plain + 1 < available) {
        if (begin[plain + 1] == '\n') out = '\n';
      } else if (EnsureWindow() && *Current() == '\n') {
        out = '\n';
      }
      if (out == '\n') ++position_;
      buffer[stored++] = out;
      continue;
    }
    if (endMark) endOfFile_ = true;
  }
  return stored;
}

uint64_t TextReader::GetPosition() const { return file_ != sys::kNoFile ? position_ : 0; }

uint64_t TextReader::Size() {
  uint64_t size = 0;
  if (file_ == sys::kNoFile || !sys::FileSize(file_, size, error_)) return 0;
  return size;
}

bool TextReader::Seek(int64_t offset, SeekFrom from) {
  if (file_ == sys::kNoFile) return false;
  int64_t base = 0;
  if (from == SeekFrom::Current) {
    base = static_cast<int64_t>(position_);
  } else if (from == SeekFrom::End) {
    uint64_t size = 0;
    if (!sys::FileSize(file_, size, error_)) return false;
    base = static_cast<int64_t>(size);
  }
  int64_t target = 0;
  if (__builtin_add_overflow(base, offset, &target) || target < 0) return false;
  // Only the position moves; the next read loads a window if the target lies
  // outside the one held.
  position_ = static_cast<uint64_t>(target);
  endOfFile_ = false;
  inLine_ = false;
  return true;
}

}  // namespace platform
