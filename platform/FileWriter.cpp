#include "platform/FileWriter.h"

#include <cstring>

namespace platform {
namespace {

// Small writes gather up to this much before one write(2).
constexpr size_t kPendingLimit = size_t{64} << 10;

}  // namespace

BinaryWriter::~BinaryWriter() { Close(); }

bool BinaryWriter::Create(const std::u16string& path) {
  Close();
  failed_ = false;
  error_ = 0;
  pending_.clear();
  file_ = sys::CreateForWriting(path, error_);
  if (file_ == sys::kNoFile) {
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
  if (file_ == sys::kNoFile) failed_ = true;  // nothing written to a closed file counts
  if (failed_) return false;
  if (pending_.size() + size < kPendingLimit) {
    pending_.insert(pending_.end(), data, data + size);
    return true;
  }
  if (!Flush()) return false;
  if (size >= kPendingLimit) {
    if (!sys::WriteAll(file_, data, size, error_)) failed_ = true;
    return !failed_;
  }
  pending_.insert(pending_.end(), data, data + size);
  return true;
}

bool BinaryWriter::Flush() {
  if (failed_) return false;
  if (file_ == sys::kNoFile) return true;
  if (!pending_.empty() && !sys::WriteAll(file_, pending_.data(), pending_.size(), error_)) {
    failed_ = true;
  }
  pending_.clear();
  return !failed_;
}

bool BinaryWriter::Close() {
  if (file_ != sys::kNoFile) {
    Flush();
    // A delayed write error can surface only here; the first error is kept.
    int error = 0;
    if (!sys::CloseFile(file_, error)) {
      if (!failed_) error_ = error;
      failed_ = true;
    }
    file_ = sys::kNoFile;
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
