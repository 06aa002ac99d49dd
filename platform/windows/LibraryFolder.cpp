#include "platform/LibraryFolder.h"

#include "platform/AnsiCodec.h"

namespace platform {

bool LibraryFolder::Open(const std::u16string& folder, int& error) {
  Close();
  error = 0;
  // The library opens its temporary files by narrow name (_open), which
  // reads the ANSI code page: a folder with no such name is left to the
  // library's own default, the user's temporary folder.
  const std::string ansi = ToAnsi(folder);
  if (!folder.empty() && FromAnsi(ansi) == folder) name_ = ansi;
  return true;
}

void LibraryFolder::Close() { name_.clear(); }

}  // namespace platform
