// Writers for the converted files. Every write, flush and close is checked:
// a full disk or an I/O error makes the writer fail and stay failed, so a
// caller can never mistake an incomplete file for a finished one.
//
// An output file is written whole: CreateWhole() writes to a new file that
// has no name yet (Linux's O_TMPFILE) or a temporary one beside the final
// name, and Commit() gives it the final name once every byte is written and
// checked. So the name shows either nothing (or the file it had before) or
// the complete new file, whatever stops the program.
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

  // Creates the file, or empties an existing one; what is written reaches
  // it as it goes (the work file).
  bool Create(const std::u16string& path);
  // Starts the file path anew without touching path: the bytes go to a new
  // file in the same folder, without a name where the system allows it,
  // else under a temporary name (see TemporaryName). No existing name or
  // planted link is ever written through.
  bool CreateWhole(const std::u16string& path);
  bool Write(const void* data, size_t size);
  // Flushes and closes, and for a file started by CreateWhole() puts it
  // under its name, replacing a file there. False when any write, the flush,
  // the close or the naming failed; nothing of the new file stays then.
  bool Commit();
  // Flushes and closes; false when any write, the flush or the close failed.
  // A file started by CreateWhole() and not committed is abandoned: its
  // temporary file is removed, and the writer counts as failed.
  bool Close();
  bool IsOpen() const { return file_ != sys::kNoFile; }
  bool Failed() const { return failed_; }
  // The system's error code of the first failure; 0 when none came from the
  // system (or nothing failed).
  int Error() const { return error_; }
  // The temporary file of a file started by CreateWhole(); empty otherwise,
  // and for a file that has no name yet.
  const std::u16string& TemporaryPath() const { return temporary_; }

  // The name a whole file is written under until it is complete: a dot, the
  // final name, the number that keeps it apart, and ".partial", so that no
  // one takes it for output (".201305.txt.4711-2.partial").
  static std::u16string TemporaryName(const std::u16string& name, unsigned long process,
                                      unsigned long number);
  static constexpr char16_t kTemporarySuffix[] = u".partial";

 protected:
  bool WriteBytes(const char* data, size_t size);
  bool Flush();

 private:
  // Flushes and closes the file itself; false when anything failed so far.
  bool CloseFile();

  sys::FileHandle file_ = sys::kNoFile;
  std::u16string final_;      // a whole file's name, until it is committed
  std::u16string temporary_;  // where its bytes go meanwhile; empty while it has no name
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
