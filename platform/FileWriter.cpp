#include "platform/FileWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/NativePath.h"

namespace platform {
namespace {

// Small writes gather up to this much before one write(2).
constexpr size_t kPendingLimit = size_t{64} << 10;

// write(2) until everything is out: it may be interrupted or take only part.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t done = ::write(fd, data, size);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    data += done;
    size -= static_cast<size_t>(done);
  }
  return true;
}

}  // namespace

BinaryWriter::~BinaryWriter() { Close(); }

bool BinaryWriter::Create(const std::u16string& path) {
  Close();
  failed_ = false;
  pending_.clear();
  std::string native;
  if (ToNativePath(path, native)) {
    fd_ = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  }
  if (fd_ < 0) {
    failed_ = true;
    return false;
  }
  pending_.reserve(kPendingLimit);
  return true;
}

bool BinaryWriter::Write(const void* data, size_t size) {
  return WriteBytes(static_cast<const char*>(data), size);
}

bool BinaryWriter::WriteBytes(const char* data, size_t size) {
  if (fd_ < 0) failed_ = true;  // nothing written to a closed file counts
  if (failed_) return false;
  if (pending_.size() + size < kPendingLimit) {
    pending_.insert(pending_.end(), data, data + size);
    return true;
  }
  if (!Flush()) return false;
  if (size >= kPendingLimit) {
    if (!WriteAll(fd_, data, size)) failed_ = true;
    return !failed_;
  }
  pending_.insert(pending_.end(), data, data + size);
  return true;
}

bool BinaryWriter::Flush() {
  if (failed_) return false;
  if (fd_ < 0) return true;
  if (!pending_.empty() && !WriteAll(fd_, pending_.data(), pending_.size())) failed_ = true;
  pending_.clear();
  return !failed_;
}

bool BinaryWriter::Close() {
  if (fd_ >= 0) {
    Flush();
    // A delayed write error can surface only here.
    if (::close(fd_) != 0) failed_ = true;
    fd_ = -1;
    pending_.clear();
  }
  return !failed_;
}

bool TextWriter::WriteText(const char* data, size_t size) {
  const char* end = data + size;
  while (data != end) {
    const char* lineFeed = static_cast<const char*>(std::memchr(data, '\n', end - data));
    if (!lineFeed) return WriteBytes(data, end - data);
    if (!WriteBytes(data, lineFeed - data) || !WriteBytes("\r\n", 2)) return false;
    data = lineFeed + 1;
  }
  return WriteBytes(data, 0);  // reports the writer's state
}

}  // namespace platform
