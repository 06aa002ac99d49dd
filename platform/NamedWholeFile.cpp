/*
 * Reserves a temporary name beside the final path for a writer that opens files by name, then
 * moves the result into place. The order is Start, write and close the temporary file, then Commit
 * or Abandon. A non-empty temporary_ marks a file in progress.
 */
#include "platform/NamedWholeFile.h"

#include "platform/FileSystem.h"
#include "platform/FileWriter.h"
#include "platform/System.h"

namespace platform {

bool NamedWholeFile::Start(const std::u16string& path) {
  Abandon();
  error_ = 0;
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::u16string temporary = TemporaryPathBeside(path);
    const sys::FileHandle file = sys::CreateNewForWriting(temporary, error_);
    if (file != sys::kNoFile) {
      // Closed at once: the writer opens the name itself, and on Windows an
      // open handle would keep it out.
      temporary_ = temporary;
      final_ = path;
      // Both names are stored before this close, so that Abandon can remove the new file if it
      // fails.
      if (!sys::CloseFile(file, error_)) {
        Abandon();
        return false;
      }
      return true;
    }
    // Only a taken name is worth another try; other errors end the loop at once.
    if (!sys::IsNameTaken(error_)) return false;
  }
  return false;
}

bool NamedWholeFile::Commit() {
  if (temporary_.empty()) return false;
  if (!sys::MoveIntoPlace(temporary_, final_, error_)) {
    Abandon();
    return false;
  }
  // Cleared so that a later Abandon finds nothing to remove.
  temporary_.clear();
  final_.clear();
  return true;
}

void NamedWholeFile::Abandon() {
  if (!temporary_.empty()) RemoveFile(temporary_);
  temporary_.clear();
  final_.clear();
}

}  // namespace platform
