#include "platform/FileWriter.h"

#include <atomic>
#include <cstring>

#include "platform/FileSystem.h"
#include "platform/TextReader.h"
#include "platform/Utf.h"

namespace platform {
namespace {

// Small writes gather up to this much before one write(2).
constexpr size_t kPendingLimit = size_t{64} << 10;

}  // namespace

BinaryWriter::~BinaryWriter() { Abandon(); }

std::u16string BinaryWriter::TemporaryName(const std::u16string& name, unsigned long process,
                                           unsigned long number) {
  return u"." + name + u"." + FromAscii(std::to_string(process)) + u"-" +
         FromAscii(std::to_string(number)) + kTemporarySuffix;
}

size_t NameStart(const std::u16string& path) {
  size_t cut = path.size();
  while (cut > 0 && !sys::IsSeparator(path[cut - 1])) --cut;
  return cut;
}

std::u16string TemporaryPathBeside(const std::u16string& path) {
  // The process's number keeps two programs apart, the count two files of
  // one program.
  static std::atomic<unsigned long> count{0};
  const size_t cut = NameStart(path);
  return path.substr(0, cut) +
         BinaryWriter::TemporaryName(path.substr(cut), sys::ProcessNumber(), ++count);
}

void BinaryWriter::Start() {
  Abandon();
  failed_ = false;
  error_ = 0;
  pending_.clear();
}

bool BinaryWriter::Create(const std::u16string& path) {
  Start();
  file_ = sys::CreateForWriting(path, error_);
  if (file_ == sys::kNoFile) {
    failed_ = true;
    return false;
  }
  mode_ = Mode::Direct;
  pending_.reserve(kPendingLimit);
  return true;
}

bool BinaryWriter::CreateWhole(const std::u16string& path) {
  Start();
  failed_ = true;
  const size_t cut = NameStart(path);
  if (cut == path.size()) return false;
  // Where the system has files without a name, the file gets one only once
  // it is complete, and a program killed meanwhile leaves nothing behind.
  Mode mode = Mode::Unnamed;
  file_ = sys::CreateUnnamedForWriting(cut > 0 ? path.substr(0, cut) : u".", error_);
  for (int attempt = 0; file_ == sys::kNoFile && attempt < kTemporaryNameAttempts; ++attempt) {
    const std::u16string temporary = TemporaryPathBeside(path);
    file_ = sys::CreateNewForWriting(temporary, error_);
    if (file_ != sys::kNoFile) {
      mode = Mode::Temporary;
      temporary_ = temporary;
    }
    if (file_ == sys::kNoFile && !sys::IsNameTaken(error_)) return false;
  }
  if (file_ == sys::kNoFile) return false;
  mode_ = mode;
  failed_ = false;
  error_ = 0;
  final_ = path;
  pending_.reserve(kPendingLimit);
  return true;
}

bool BinaryWriter::Write(const void* data, size_t size) {
  return WriteBytes(static_cast<const char*>(data), size);
}

bool BinaryWriter::WriteBytes(const char* data, size_t size) {
  if (mode_ == Mode::Closed) failed_ = true;  // nothing written to a closed file counts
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
  switch (mode_) {
    case Mode::Closed: break;
    case Mode::Direct:
      CloseFile();
      ForgetFile();
      break;
    case Mode::Unnamed: return CommitUnnamed();
    case Mode::Temporary: return CommitTemporary();
  }
  return !failed_;
}

bool BinaryWriter::CommitForReading(TextReader& reader) {
  reader.Close();
  if (mode_ != Mode::Direct || !Flush()) {
    Commit();
    return false;
  }
  int error = 0;
  const sys::FileHandle second = sys::DuplicateFile(file_, error);
  if (second == sys::kNoFile) {
    error_ = error;
    failed_ = true;
  }
  if (!Commit()) {
    if (second != sys::kNoFile) sys::CloseFile(second, error);
    return false;
  }
  reader.Adopt(second);
  return true;
}

bool BinaryWriter::CommitUnnamed() {
  // The file takes its name while still open; it was new, so a failing
  // close takes the name away again and nothing older is lost.
  int error = 0;
  if (Flush() && sys::NameFile(file_, final_, error)) {
    if (!CloseFile()) RemoveFile(final_);
    ForgetFile();
    return !failed_;
  }
  // Something has the name (an older file, a link, a folder): it is
  // replaced by way of a temporary name, as when there is no unnamed file.
  for (int attempt = 0; !failed_ && sys::IsNameTaken(error) && attempt < kTemporaryNameAttempts;
       ++attempt) {
    const std::u16string candidate = TemporaryPathBeside(final_);
    if (sys::NameFile(file_, candidate, error)) {
      mode_ = Mode::Temporary;
      temporary_ = candidate;
      return CommitTemporary();
    }
  }
  if (!failed_) {
    failed_ = true;
    error_ = error;
  }
  CloseFile();  // a file without a name vanishes with its last descriptor
  ForgetFile();
  return false;
}

bool BinaryWriter::CommitTemporary() {
  // A temporary name someone else took meanwhile is never moved into place.
  if (!failed_ && file_ != sys::kNoFile && !sys::IsFileAt(file_, temporary_, error_)) {
    failed_ = true;
    CloseFile();
    ForgetFile();
    return false;
  }
  // Renamed only once closed without an error: a name never shows a file
  // cut short. No second pass over the data, only the rename.
  if (CloseFile() && !sys::MoveIntoPlace(temporary_, final_, error_)) failed_ = true;
  if (failed_) RemoveFile(temporary_);
  ForgetFile();
  return !failed_;
}

void BinaryWriter::Abandon() {
  if (mode_ == Mode::Closed) return;
  CloseFile();
  if (mode_ == Mode::Temporary) RemoveFile(temporary_);
  ForgetFile();
  failed_ = true;  // the file was not finished
}

void BinaryWriter::ForgetFile() {
  mode_ = Mode::Closed;
  final_.clear();
  temporary_.clear();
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
