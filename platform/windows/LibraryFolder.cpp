#include "platform/LibraryFolder.h"

#include "platform/SystemPath.h"
#include "platform/Utf.h"

namespace platform {

bool LibraryFolder::Open(const std::u16string& folder, int& error) {
  Close();
  error = 0;
  // Korvel's build of the library opens its temporary files by UTF-8 name
  // as UTF-16 (scripts/build-xlsxwriter-windows), so any folder serves.
  // There is no descriptor to name it by: a folder put in its place between
  // the job's making it and the workbook's end would be used instead.
  // In the extended form, so the temporaries of a deep job folder are made
  // past MAX_PATH as its other files are.
  name_ = ToUtf8(SystemPath(folder));
  return true;
}

void LibraryFolder::Close() { name_.clear(); }

// The library's own tmpfileplus, patched, serves on Windows.
std::FILE* OpenLibraryTemporary(const char*) { return nullptr; }

}  // namespace platform
