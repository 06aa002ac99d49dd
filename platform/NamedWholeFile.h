// A whole file that another writer opens by its name (a library that takes
// a file name rather than bytes). Where the system has files without a name
// (Linux), Start() makes one in the final folder and the writer opens it by
// the name of its open descriptor (/proc/self/fd/N): a program killed
// meanwhile leaves nothing at all. Elsewhere it makes a new, empty file
// under a temporary name beside the final one. Commit() puts the file under
// its final name; until then the final name shows nothing new, and
// Abandon() or the destructor leaves nothing of the file.
#pragma once

#include <string>

#include "platform/System.h"

namespace platform {

class NamedWholeFile {
 public:
  NamedWholeFile() = default;
  ~NamedWholeFile() { Abandon(); }
  NamedWholeFile(const NamedWholeFile&) = delete;
  NamedWholeFile& operator=(const NamedWholeFile&) = delete;

  // Takes a file without a name, or a new temporary name beside path, made
  // new so that nothing planted under such a name is written through.
  bool Start(const std::u16string& path);
  // Where the writer is to write; empty when no file is started.
  const std::u16string& TemporaryPath() const { return writer_; }
  // Gives the written file its final name, replacing a file of that name.
  bool Commit();
  // Removes the temporary file, if any.
  void Abandon();
  // The system's error code of the last failure; 0 when none came from it.
  int Error() const { return error_; }

 private:
  bool StartTemporary(const std::u16string& path);
  bool CommitUnnamed();
  void Forget();

  std::u16string final_;
  std::u16string temporary_;                // a temporary name, when the file has one
  std::u16string writer_;                   // the name the writer opens
  sys::FileHandle unnamed_ = sys::kNoFile;  // open while the writer writes
  // A temporary file held open, so the writer reaches it by its handle's
  // name where the system has one, never by its own name.
  sys::FileHandle held_ = sys::kNoFile;
  int error_ = 0;
};

}  // namespace platform
