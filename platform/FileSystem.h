// File-system queries and changes the engine needs; paths are UTF-16 full paths.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

bool IsDirectory(const std::u16string& path);
// True when a file or a folder of exactly that name exists.
bool Exists(const std::u16string& path);
// True when the folder was made (_wmkdir, mkdir).
bool MakeFolder(const std::u16string& path);
// Makes a folder that must be new: the making itself takes the name, so two
// processes never both get it. On Failed, error (when given) receives the
// system's code of the failure (errno; GetLastError() on Windows), or 0.
enum class NewFolder { Made, NameTaken, Failed };
NewFolder MakeNewDirectory(const std::u16string& path, int* error = nullptr);
bool RemoveFile(const std::u16string& path);
// Removes a folder, which must be empty.
bool RemoveFolder(const std::u16string& path);
// Moves the folder from to the name to, which must not be taken: a folder
// already there is never replaced.
bool RenameFolder(const std::u16string& from, const std::u16string& to);

// The root whose free space counts for output written into folder, a full
// path: the folder itself on POSIX, its drive's root ("C:\") on Windows.
std::u16string FreeSpaceRoot(const std::u16string& folder);

struct FreeSpace {
  uint64_t clusterSize = 0;   // f_frsize; sectors per cluster times bytes per sector
  uint64_t freeClusters = 0;  // f_bavail; free clusters
  // f_favail: files that may still be made; as many as wanted where the
  // volume sets no such limit.
  uint64_t freeFiles = UINT64_MAX;
};
// False when the system cannot tell, with space left zero.
bool GetFreeSpace(const std::u16string& root, FreeSpace& space);

}  // namespace platform
