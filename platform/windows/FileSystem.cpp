// File-system queries and changes on Windows, through the wide-character calls.
#include "platform/FileSystem.h"

#include "platform/windows/PathRoot.h"
#include "platform/windows/Room.h"
#include "platform/windows/Wide.h"

namespace platform {

// Every path reaches the system in its extended form (SystemWidePath), so
// that no folder or file under an accepted save folder meets a length limit.

bool IsDirectory(const std::u16string& path) {
  int error = 0;
  const room::Place place = room::Locate(path, error);
  if (place == room::Place::Refused) return false;
  const SystemWidePath system(path);
  const wchar_t* wide = nullptr;
  if (!system.Get(wide)) return false;
  const DWORD attributes = GetFileAttributesW(wide);
  // Inside a job room a link or junction is no folder of the job's.
  const DWORD notFolder = place == room::Place::Inside ? FILE_ATTRIBUTE_REPARSE_POINT : 0;
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
         (attributes & notFolder) == 0;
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
  int error = 0;
  if (room::Locate(path, error) == room::Place::Refused) return false;
  const SystemWidePath system(path);
  const wchar_t* wide = nullptr;
  // Inside a job room the new folder is held, checked to be no reparse
  // point, before anything goes in.
  return system.Get(wide) && CreateDirectoryW(wide, nullptr) && room::HoldMadeFolder(path, error);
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
  int error = 0;
  if (room::Locate(path, error) == room::Place::Refused) return false;
  const SystemWidePath system(path);
  const wchar_t* wide = nullptr;
  return system.Get(wide) && DeleteFileW(wide);
}

bool RemoveFolder(const std::u16string& path) {
  int error = 0;
  if (room::Locate(path, error) == room::Place::Refused) return false;
  room::LetGo(path);
  const SystemWidePath system(path);
  const wchar_t* wide = nullptr;
  return system.Get(wide) && RemoveDirectoryW(wide);
}

bool RenameFolder(const std::u16string& from, const std::u16string& to) {
  const SystemWidePath systemFrom(from);
  const SystemWidePath systemTo(to);
  const wchar_t* wideFrom = nullptr;
  const wchar_t* wideTo = nullptr;
  int error = 0;
  if (room::Locate(from, error) == room::Place::Refused ||
      room::Locate(to, error) == room::Place::Refused || !systemFrom.Get(wideFrom) ||
      !systemTo.Get(wideTo)) {
    return false;
  }
  // The room's own hold would keep the folder from moving.
  const std::vector<std::u16string> held = room::LetGo(from);
  // Without MOVEFILE_REPLACE_EXISTING a name already taken fails.
  if (!MoveFileExW(wideFrom, wideTo, 0)) {
    room::HoldAgain(from, held, error);
    return false;
  }
  return room::HoldAgain(to, held, error);
}

std::u16string FreeSpaceRoot(const std::u16string& folder) {
  // The drive's root, "C:\"; a network share's root, "\\server\share\".
  const size_t root = sys::RootLength(folder);
  // "D:\out\a" has a root of length 2 and gives "D:\". The backslash is added because the root
  // length leaves it out and GetDiskFreeSpaceW wants it after a share name. A path without a root
  // comes back unchanged.
  return root > 0 ? folder.substr(0, root) + u'\\' : folder;
}

bool GetFreeSpace(const std::u16string& root, FreeSpace& space) {
  // Cleared first, so a failed query leaves no old figures behind.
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
  // In bytes: 8 sectors of 512 give 4096, and the free space is this times freeClusters.
  space.clusterSize = static_cast<DWORD>(sectorsPerCluster * bytesPerSector);
  space.freeClusters = freeClusters;
  return true;
}

}  // namespace platform
