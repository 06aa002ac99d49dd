/*
 * Gathers appended bytes in a fixed buffer that goes to the file when full or at Close(). The
 * first failure stays in error_ and stops further writing, while Append() still accepts data, so a
 * caller can check once at the end.
 */
#include "bench/BufferedOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/posix/SystemCall.h"

namespace bench {

BufferedOutput::BufferedOutput(size_t bufferSize) : buffer_(bufferSize) {}

// Does not flush: bytes still buffered are lost unless Close() ran.
BufferedOutput::~BufferedOutput() {
  if (fd_ >= 0) ::close(fd_);
}

bool BufferedOutput::Create(const std::string& path) {
  path_ = path;
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) error_ = path + ": " + std::strerror(errno);
  return fd_ >= 0;
}

void BufferedOutput::Append(const char* data, size_t size) {
  while (size > 0) {
    // Flush() empties the buffer even after an error, so the loop moves on; this needs a buffer
    // size above zero.
    if (used_ == buffer_.size()) Flush();
    const size_t piece = std::min(size, buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, data, piece);
    used_ += piece;
    data += piece;
    size -= piece;
  }
}

void BufferedOutput::Flush() {
  // After a failure the rest is dropped; Close() reports the first error.
  const char* data = buffer_.data();
  size_t left = used_;
  while (left > 0 && error_.empty() && fd_ >= 0) {
    const ssize_t done = platform::RetryOnInterrupt([&] { return ::write(fd_, data, left); });
    if (done < 0) {
      error_ = path_ + ": " + std::strerror(errno);
      break;
    }
    // write(2) may take only part of the bytes.
    data += done;
    left -= static_cast<size_t>(done);
  }
  // Counts dropped bytes too.
  written_ += used_;
  used_ = 0;
}

bool BufferedOutput::Close() {
  if (fd_ < 0) return false;
  Flush();
  if (::close(fd_) != 0 && error_.empty()) error_ = path_ + ": " + std::strerror(errno);
  fd_ = -1;
  return error_.empty();
}

}  // namespace bench
