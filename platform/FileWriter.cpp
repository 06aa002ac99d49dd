#include "platform/FileWriter.h"

#include <atomic>
#include <cstring>

#include "platform/FileSystem.h"
#include "platform/Utf.h"

namespace platform {
namespace {

// Small writes gather up to this much before one write(2).
constexpr size_t kPendingLimit = size_t{64} << 10;

}  // namespace

BinaryWriter::~BinaryWriter() { Close(); }

std::u16string BinaryWriter::TemporaryName(const std::u16string& name, unsigned long process,
                                           unsigned long number) {
  return u"." + name + u"." + FromAscii(std::to_string(process)) + u"-" +
         FromAscii(std::to_string(number)) + kTemporarySuffix;
}

bool BinaryWriter::CreateWhole(const std::u16string& path) {
  Close();
  failed_ = true;
  error_ = 0;
  pending_.clear();
  size_t cut = path.size();
  while (cut > 0 && !sys::IsSeparator(path[cut - 1])) --cut;
  const std::u16string name = path.substr(cut);
  if (name.empty()) return false;
  // The process's number keeps two programs apart, the count two files of
  // one program; a name left by a process that died is skipped.
  static std::atomic<unsigned long> count{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::u16string temporary =
        path.substr(0, cut) + TemporaryName(name, sys::ProcessNumber(), ++count);
    file_ = sys::CreateNewForWriting(temporary, error_);
    if (file_ != sys::kNoFile) {
      failed_ = false;
      error_ = 0;
      final_ = path;
      temporary_ = temporary;
      pending_.reserve(kPendingLimit);
      return true;
    }
    if (!sys::IsNameTaken(error_)) break;
  }
  return false;
}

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

bool BinaryWriter::Commit() {
  if (temporary_.empty()) return Close();
  const std::u16string temporary = std::move(temporary_);
  const std::u16string target = std::move(final_);
  temporary_.clear();
  final_.clear();
  // Renamed only once closed without an error: a name never shows a file
  // cut short. No second pass over the data, only the rename.
  if (CloseFile() && !sys::MoveIntoPlace(temporary, target, error_)) failed_ = true;
  if (failed_) RemoveFile(temporary);
  return !failed_;
}

bool BinaryWriter::Close() {
  const bool abandoned = !temporary_.empty();
  CloseFile();
  if (abandoned) {
    RemoveFile(temporary_);
    temporary_.clear();
    final_.clear();
    failed_ = true;  // the file was not written
  }
  return !failed_;
}

bool BinaryWriter::CloseFile() {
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
