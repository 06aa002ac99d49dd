/*
 * Holds the folders of a job room open and decides from them whether a path may be reached by
 * name. JobRoom::Open holds the root; HoldMadeFolder adds folders below it to a map keyed by their
 * path under the root, and Locate answers from that map. A held folder cannot be moved, so LetGo
 * comes before a move and HoldAgain after it, fed with what LetGo returned. RoomOf releases the
 * registry's lock before its callers take the room's own.
 */
#include "platform/windows/Room.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/RoomRegistry.h"
#include "platform/System.h"
#include "platform/windows/Wide.h"

namespace platform::room {

struct Room {
  std::u16string root;  // without a trailing separator
  HANDLE folder = INVALID_HANDLE_VALUE;
  std::mutex lock;
  // Folders made by the room, by their path below root, held open.
  std::map<std::u16string, HANDLE> held;
  // RoomOf hands out shared pointers, so these handles stay open until the last caller has dropped
  // the room.
  ~Room() {
    for (const auto& entry : held) CloseHandle(entry.second);
    if (folder != INVALID_HANDLE_VALUE) CloseHandle(folder);
  }
};

namespace {

// The folder path itself (not what a reparse point leads to), held so that
// no one can move or remove it; kNoFile when it is no plain folder.
HANDLE HoldFolder(const std::u16string& path, int& error) {
  const SystemWidePath system(path);
  const wchar_t* wide = nullptr;
  if (!system.Get(wide)) {
    error = ERROR_INVALID_NAME;
    return INVALID_HANDLE_VALUE;
  }
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder at all. Opening the reparse
  // point itself lets the attribute check below see a link instead of its target.
  HANDLE handle = CreateFileW(wide, FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = static_cast<int>(GetLastError());
    return INVALID_HANDLE_VALUE;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(handle, &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    error = ERROR_ALREADY_EXISTS;  // a link or junction someone put there
    CloseHandle(handle);
    return INVALID_HANDLE_VALUE;
  }
  return handle;
}

// Strips a drive root too: "C:\" becomes "C:", so RoomOf can expect a separator right after any
// root.
std::u16string Trimmed(std::u16string path) {
  while (!path.empty() && sys::IsSeparator(path.back())) path.pop_back();
  return path;
}

// The room holding path strictly inside it, and the part below its root.
std::shared_ptr<Room> RoomOf(const std::u16string& path, std::u16string& below) {
  const std::lock_guard<std::mutex> guard(RoomsLock());
  for (const std::shared_ptr<Room>& room : Rooms()) {
    const std::u16string& root = room->root;
    // With root "C:\out\job", "C:\out\job\201305\a.txt" gives "201305/a.txt", while
    // "C:\out\job2\a.txt" fails the separator test.
    if (path.size() > root.size() + 1 && path.compare(0, root.size(), root) == 0 &&
        sys::IsSeparator(path[root.size()])) {
      below = Trimmed(path.substr(root.size() + 1));
      // Keys use '/' alone, since FolderOf and IsAtOrBelow look for nothing else.
      for (char16_t& unit : below) {
        if (sys::IsSeparator(unit)) unit = u'/';
      }
      return below.empty() ? nullptr : room;
    }
  }
  return nullptr;
}

std::u16string FolderOf(const std::u16string& below) {
  const size_t cut = below.rfind(u'/');
  return cut == std::u16string::npos ? std::u16string() : below.substr(0, cut);
}

// The '/' test keeps "201305-old" from counting as below "201305".
bool IsAtOrBelow(const std::u16string& candidate, const std::u16string& folder) {
  return candidate == folder ||
         (candidate.size() > folder.size() && candidate.compare(0, folder.size(), folder) == 0 &&
          candidate[folder.size()] == u'/');
}

}  // namespace

Place Locate(const std::u16string& path, int& error) {
  std::u16string below;
  const std::shared_ptr<Room> room = RoomOf(path, below);
  if (room == nullptr) return Place::Outside;
  const std::u16string folder = FolderOf(below);
  const std::lock_guard<std::mutex> guard(room->lock);
  // An empty folder means the path lies directly in the root, which the room holds through its own
  // handle, not through the map.
  if (folder.empty() || room->held.count(folder) != 0) return Place::Inside;
  error = ERROR_ALREADY_EXISTS;  // a folder the room did not make
  return Place::Refused;
}

bool HoldMadeFolder(const std::u16string& path, int& error) {
  std::u16string below;
  const std::shared_ptr<Room> room = RoomOf(path, below);
  if (room == nullptr) return true;
  const HANDLE handle = HoldFolder(path, error);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const std::lock_guard<std::mutex> guard(room->lock);
  // The new handle is already open here, so the name is never left unheld; emplace alone would
  // keep the old entry.
  if (const auto found = room->held.find(below); found != room->held.end()) {
    CloseHandle(found->second);
    room->held.erase(found);
  }
  room->held.emplace(below, handle);
  return true;
}

std::vector<std::u16string> LetGo(const std::u16string& path) {
  std::vector<std::u16string> let;
  std::u16string below;
  const std::shared_ptr<Room> room = RoomOf(path, below);
  if (room == nullptr) return let;
  const std::lock_guard<std::mutex> guard(room->lock);
  for (auto entry = room->held.begin(); entry != room->held.end();) {
    // For "201305", the key "201305" yields "" and "201305/Photo" yields "/Photo"; HoldAgain
    // relies on that leading slash when it appends to the new path.
    if (IsAtOrBelow(entry->first, below)) {
      // A parent sorts before its children, so they are held again in order.
      let.push_back(entry->first.substr(below.size()));
      CloseHandle(entry->second);
      entry = room->held.erase(entry);
    } else {
      ++entry;
    }
  }
  return let;
}

bool HoldAgain(const std::u16string& to, const std::vector<std::u16string>& below, int& error) {
  for (std::u16string part : below) {
    for (char16_t& unit : part) {
      if (unit == u'/') unit = sys::Separator();
    }
    // An empty part holds the moved folder itself. Folders held before a failure stay held.
    if (!HoldMadeFolder(Trimmed(to) + part, error)) return false;
  }
  return true;
}

}  // namespace platform::room

namespace platform {

bool JobRoom::Open(const std::u16string& path, int& error) {
  Close();
  auto room = std::make_shared<room::Room>();
  room->folder = room::HoldFolder(path, error);
  if (room->folder == INVALID_HANDLE_VALUE) return false;
  room->root = room::Trimmed(path);
  // Handed over only once its root is held, so a failed open passes no room on.
  Take(std::move(room));
  return true;
}

}  // namespace platform
