// File-system queries and changes on Windows, through the wide-character calls.
#include "platform/FileSystem.h"

#include "platform/windows/PathRoot.h"
#include "platform/windows/Wide.h"

namespace platform {

// Every path reaches the system in its extended form (SystemWidePath), so
// that no folder or file under an accepted save folder meets a length limit.

bool IsDirectory(const std::u16string& path) {
  const SystemWidePath system(path);
  const wchar_t* wide = nullptr;
  if (!system.Get(wide)) return false;
  const DWORD attributes = GetFileAttributesW(wide);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Exists(const std::u16string& path) {
  const SystemWidePath system(path);
  const wchar_t* wide = nullptr;
  if (!system.Get(wide)) return false;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(wide, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

bool MakeFolder(const std::u16string& path) {
  const SystemWidePath system(path);
  const wchar_t* wide = nullptr;
  return system.Get(wide) && CreateDirectoryW(wide, nullptr);
}

NewFolder MakeNewDirectory(const std::u16string& path, int* error) {
  if (error != nullptr) *error = 0;
  const SystemWidePath system(path);
  const wchar_t* wide = nullptr;
  if (!system.Get(wide)) return NewFolder::Failed;
  if (CreateDirectoryW(wide, nullptr)) return NewFolder::Made;
  const DWORD code = GetLastError();
  if (code == ERROR_ALREADY_EXISTS) return NewFolder::NameTaken;
  if (error != nullptr) *error = static_cast<int>(code);
  return NewFolder::Failed;
}

bool RemoveFile(const std::u16string& path) {
  const SystemWidePath system(path);
  const wchar_t* wide = nullptr;
  return system.Get(wide) && DeleteFileW(wide);
}

bool RemoveFolder(const std::u16string& path) {
  const SystemWidePath system(path);
  const wchar_t* wide = nullptr;
  return system.Get(wide) && RemoveDirectoryW(wide);
}

bool RenameFolder(const std::u16string& from, const std::u16string& to) {
  const SystemWidePath systemFrom(from);
  const SystemWidePath systemTo(to);
  const wchar_t* wideFrom = nullptr;
  const wchar_t* wideTo = nullptr;
  // Without MOVEFILE_REPLACE_EXISTING a name already taken fails.
  return systemFrom.Get(wideFrom) && systemTo.Get(wideTo) && MoveFileExW(wideFrom, wideTo, 0);
}

std::u16string FreeSpaceRoot(const std::u16string& folder) {
  // The drive's root, "C:\"; a network share's root, "\\server\share\".
  const size_t root = sys::RootLength(folder);
  return root > 0 ? folder.substr(0, root) + u'\\' : folder;
}

bool GetFreeSpace(const std::u16string& root, FreeSpace& space) {
  space = FreeSpace{};
  const wchar_t* wide = nullptr;
  DWORD sectorsPerCluster = 0;
  DWORD bytesPerSector = 0;
  DWORD freeClusters = 0;
  DWORD totalClusters = 0;
  if (!ToWidePath(root, wide) || !GetDiskFreeSpaceW(wide, &sectorsPerCluster, &bytesPerSector,
                                                    &freeClusters, &totalClusters)) {
    return false;
  }
  space.clusterSize = static_cast<DWORD>(sectorsPerCluster * bytesPerSector);
  space.freeClusters = freeClusters;
  return true;
}

}  // namespace platform
