// Writers for the converted files. Every write, flush and close is checked:
// a full disk or an I/O error makes the writer fail and stay failed, so a
// caller can never mistake an incomplete file for a finished one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/System.h"

namespace platform {

class BinaryWriter {
 public:
  BinaryWriter() = default;
  ~BinaryWriter();  // closes; a caller that cares calls Close() itself
  BinaryWriter(const BinaryWriter&) = delete;
  BinaryWriter& operator=(const BinaryWriter&) = delete;

  // Creates the file, or empties an existing one.
  bool Create(const std::u16string& path);
  bool Write(const void* data, size_t size);
  // Flushes and closes; false when any write, the flush or the close failed.
  bool Close();
  bool IsOpen() const { return file_ != sys::kNoFile; }
  bool Failed() const { return failed_; }
  // The system's error code of the first failure; 0 when none came from the
  // system (or nothing failed).
  int Error() const { return error_; }

 protected:
  bool WriteBytes(const char* data, size_t size);
  bool Flush();

 private:
  sys::FileHandle file_ = sys::kNoFile;
  bool failed_ = false;
  int error_ = 0;
  std::vector<char> pending_;
};

// Text mode: each LF is stored as CR LF.
class TextWriter : public BinaryWriter {
 public:
  bool WriteText(const char* data, size_t size);
  bool WriteText(const std::string& text) { return WriteText(text.data(), text.size()); }
};

}  // namespace platform
