#include "platform/NamedWholeFile.h"

#include "platform/FileSystem.h"
#include "platform/FileWriter.h"

namespace platform {
bool NamedWholeFile::Start(const std::u16string& path) {
  Abandon();
  error_ = 0;
  const size_t cut = NameStart(path);
  if (cut == path.size()) return false;
  unnamed_ = sys::CreateUnnamedForWriting(cut > 0 ? path.substr(0, cut) : u".", error_);
  if (unnamed_ == sys::kNoFile) return StartTemporary(path);
  error_ = 0;
  final_ = path;
  writer_ = sys::OpenFileName(unnamed_);
  return true;
}

bool NamedWholeFile::StartTemporary(const std::u16string& path) {
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::u16string temporary = TemporaryPathBeside(path);
    const sys::FileHandle file = sys::CreateNewForWriting(temporary, error_);
    if (file != sys::kNoFile) {
      temporary_ = temporary;
      final_ = path;
      writer_ = sys::OpenFileName(file);
      if (!writer_.empty()) {
        held_ = file;
        return true;
      }
      // Closed at once: the writer opens the name itself, and on Windows an
      // open handle would keep it out.
      writer_ = temporary;
      if (!sys::CloseFile(file, error_)) {
        Abandon();
        return false;
      }
      return true;
    }
    if (!sys::IsNameTaken(error_)) return false;
  }
  return false;
}

bool NamedWholeFile::Commit() {
  if (writer_.empty()) return false;
  if (unnamed_ != sys::kNoFile) return CommitUnnamed();
  // A temporary name someone else took meanwhile is never moved into place.
  if (held_ != sys::kNoFile && !sys::IsFileAt(held_, temporary_, error_)) {
    temporary_.clear();  // not the job's to remove
    Abandon();
    return false;
  }
  if (held_ != sys::kNoFile && !sys::CloseFile(held_, error_)) {
    held_ = sys::kNoFile;
    Abandon();
    return false;
  }
  held_ = sys::kNoFile;
  if (!sys::MoveIntoPlace(temporary_, final_, error_)) {
    Abandon();
    return false;
  }
  Forget();
  return true;
}

bool NamedWholeFile::CommitUnnamed() {
  // The writer has closed its own descriptor and checked its writes; the
  // file takes its name, or, where something has the name already, a
  // temporary one that then replaces it.
  int error = 0;
  bool named = sys::NameFile(unnamed_, final_, error);
  std::u16string temporary;
  for (int attempt = 0; !named && sys::IsNameTaken(error) && attempt < kTemporaryNameAttempts;
       ++attempt) {
    temporary = TemporaryPathBeside(final_);
    named = sys::NameFile(unnamed_, temporary, error);
  }
  if (named && !temporary.empty() && !sys::MoveIntoPlace(temporary, final_, error)) {
    RemoveFile(temporary);
    named = false;
  }
  if (!named) error_ = error;
  Abandon();  // closes the descriptor; a file with a name stays
  return named;
}

void NamedWholeFile::Abandon() {
  if (unnamed_ != sys::kNoFile) {
    int ignored = 0;
    sys::CloseFile(unnamed_, ignored);  // a file without a name vanishes with it
  } else if (!temporary_.empty()) {
    RemoveFile(temporary_);
  }
  if (held_ != sys::kNoFile) {
    int ignored = 0;
    sys::CloseFile(held_, ignored);
  }
  Forget();
}

void NamedWholeFile::Forget() {
  unnamed_ = sys::kNoFile;
  held_ = sys::kNoFile;
  temporary_.clear();
  writer_.clear();
  final_.clear();
}

}  // namespace platform
