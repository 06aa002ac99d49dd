// A folder named to a C library that takes a narrow folder name for files
// of its own (libxlsxwriter's temporary files). On Linux the name is that
// of an open descriptor of the folder (/proc/self/fd/N), so a link put in
// the folder's place afterwards redirects nothing; on Windows it is the
// folder's UTF-8 name, which Korvel's build of the library opens as UTF-16.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

class LibraryFolder {
 public:
  LibraryFolder() = default;
  ~LibraryFolder() { Close(); }
  LibraryFolder(const LibraryFolder&) = delete;
  LibraryFolder& operator=(const LibraryFolder&) = delete;

  // False with the system's error code when the folder cannot be opened.
  bool Open(const std::u16string& folder, int& error);
  // The name for the library; empty when no folder is open.
  const std::string& Name() const { return name_; }
  void Close();

 private:
  std::string name_;
  int handle_ = -1;
};

// A temporary file for the library in folder (a Name() above), opened for
// reading and writing: without a name where the system allows it, else
// made new and its name removed at once. Never anywhere else: null, with
// errno set, when folder cannot hold one.
std::FILE* OpenLibraryTemporary(const char* folder);

}  // namespace platform
