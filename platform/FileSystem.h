// File-system queries and changes the engine needs; paths are UTF-16 full paths.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

bool IsDirectory(const std::u16string& path);
// True when a file or a folder of exactly that name exists.
bool Exists(const std::u16string& path);
// 0 on success, like _wmkdir.
int MakeDirectory(const std::u16string& path);
bool RemoveFile(const std::u16string& path);

struct FreeSpace {
  uint64_t clusterSize = 0;   // f_frsize
  uint64_t freeClusters = 0;  // f_bavail
};
bool GetFreeSpace(const std::u16string& path, FreeSpace& space);

}  // namespace platform
