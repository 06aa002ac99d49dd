// Writers for the converted files. Every write, flush and close is checked:
// a full disk or an I/O error makes the writer fail and stay failed, so a
// caller can never mistake an incomplete file for a finished one.
//
// A file is written in one of three modes (Mode), and Commit() finishes it
// the way its mode says. Create() writes straight to the name (Direct, the
// work file). CreateWhole() writes a file that appears under its name only
// once Commit() has checked every byte: a file without a name (Unnamed,
// Linux's O_TMPFILE) or one under a temporary name beside the final one
// (Temporary). So the name shows either nothing (or the file it had before)
// or the complete new file, whatever stops the program. Abandon() gives a
// whole file up and leaves nothing of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/System.h"

namespace platform {

class TextReader;

class BinaryWriter {
 public:
  // How the bytes reach the file's name.
  enum class Mode {
    Closed,     // no file open
    Direct,     // under the name itself, as they are written
    Unnamed,    // to a file without a name, which Commit() names
    Temporary,  // to a temporary name beside the final one, which Commit() renames
  };

  BinaryWriter() = default;
  ~BinaryWriter();  // abandons a file that was not committed
  BinaryWriter(const BinaryWriter&) = delete;
  BinaryWriter& operator=(const BinaryWriter&) = delete;

  // Direct: creates the file, or empties an existing one.
  bool Create(const std::u16string& path);
  // Starts the file path anew without touching path: Unnamed where the
  // system allows it, else Temporary (see TemporaryName). No existing name
  // or planted link is ever written through.
  bool CreateWhole(const std::u16string& path);
  bool Write(const void* data, size_t size);
  bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
  // Finishes the file: flushes and closes it and, for a whole file, puts it
  // under its name, replacing a file there. False when any write, the flush,
  // the close or the naming failed; nothing of a whole file stays then.
  bool Commit();
  // Commit() of a Direct file that also hands reader a second handle of the
  // same file, so the file is read back without being opened again by its
  // name (which someone could have taken meanwhile). False, with reader
  // closed, when Commit() would fail or no handle could be had.
  bool CommitForReading(TextReader& reader);
  // Gives the file up: a whole file is closed and nothing of it stays, so
  // its name keeps what it had; a direct file keeps what was written to it.
  // The writer counts as failed afterwards.
  void Abandon();
  Mode CurrentMode() const { return mode_; }
  bool IsOpen() const { return mode_ != Mode::Closed; }
  bool Failed() const { return failed_; }
  // The system's error code of the first failure; 0 when none came from the
  // system (or nothing failed).
  int Error() const { return error_; }
  // The temporary file of a file in Temporary mode; empty in the others.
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
  // Gives up any file still open and clears the state, before a new file.
  void Start();
  bool CommitUnnamed();
  bool CommitTemporary();
  // Flushes and closes the file itself; false when anything failed so far.
  bool CloseFile();
  // Back to Closed, once the file itself is closed.
  void ForgetFile();

  sys::FileHandle file_ = sys::kNoFile;
  Mode mode_ = Mode::Closed;
  std::u16string final_;      // a whole file's name, until it is committed
  std::u16string temporary_;  // Temporary: where its bytes go meanwhile
  bool failed_ = false;
  int error_ = 0;
  std::vector<char> pending_;
};

// A new temporary name beside path, as BinaryWriter::TemporaryName makes it.
std::u16string TemporaryPathBeside(const std::u16string& path);
// Where the file's own name begins in path: after its last separator.
size_t NameStart(const std::u16string& path);
// Temporary names tried before giving up: only names left by processes that
// died, or taken by another program just then, are skipped.
inline constexpr int kTemporaryNameAttempts = 100;

// Text mode: each LF is stored as CR LF.
class TextWriter : public BinaryWriter {
 public:
  bool WriteText(const char* data, size_t size);
  bool WriteText(const std::string& text) { return WriteText(text.data(), text.size()); }
};

}  // namespace platform
