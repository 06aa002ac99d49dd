#include "platform/posix/Room.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/JobRoom.h"
#include "platform/RoomRegistry.h"
#include "platform/System.h"
#include "platform/Utf.h"
#include "platform/posix/NativePath.h"
#include "platform/posix/SystemCall.h"

namespace platform::room {

using Identity = std::pair<dev_t, ino_t>;

struct Room {
  std::u16string root;  // the job folder's full path, without a trailing separator
  FolderRef folder;     // the job folder itself
  std::mutex lock;
  std::set<Identity> madeFolders;
  // Folders inside the room already opened, by their path below root;
  // each use first checks that the name still leads to it.
  std::map<std::u16string, std::pair<FolderRef, Identity>> opened;
};

namespace {

// Folders held open at most; a job makes a few per month.
constexpr size_t kOpenedLimit = 64;

bool IdentityOf(int fd, Identity& identity, uid_t* owner = nullptr) {
  struct stat status {};
  if (KORVEL_SYSTEM(fstat(fd, &status)) != 0) return false;
  identity = {status.st_dev, status.st_ino};
  if (owner != nullptr) *owner = status.st_uid;
  return true;
}

int OpenFolderAt(int folder, const char* name) {
  return RetryOnInterrupt([&] {
    return KORVEL_SYSTEM(
        openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  });
}

// The room holding path strictly inside it, and the part below its root.
std::shared_ptr<Room> RoomOf(const std::u16string& path, std::u16string& below) {
  const std::lock_guard<std::mutex> guard(RoomsLock());
  for (const std::shared_ptr<Room>& room : Rooms()) {
    const std::u16string& root = room->root;
    if (path.size() > root.size() + 1 && path.compare(0, root.size(), root) == 0 &&
        path[root.size()] == u'/') {
      below = path.substr(root.size() + 1);
      while (!below.empty() && below.back() == u'/') below.pop_back();
      if (below.empty()) return nullptr;
      return room;
    }
  }
  return nullptr;
}

// Opens the folder at below (empty: the root) with the room locked, from the
// nearest folder opened before; each folder passed must be the room's own.
// A folder opened before is taken again only while its name, and every
// name above it, still leads to it: a folder moved away and replaced by a
// link or by someone else's folder is looked up anew, and refused.
Place OpenBelow(Room& room, const std::u16string& below, FolderRef& folder, int& error,
                Recheck recheck = Recheck::Yes) {
  if (below.empty()) {
    folder = room.folder;
    return Place::Inside;
  }
  if (recheck == Recheck::No) {
    if (const auto found = room.opened.find(below); found != room.opened.end()) {
      folder = found->second.first;
      return Place::Inside;
    }
  }
  const size_t cut = below.rfind(u'/');
  FolderRef parent;
  const Place place =
      OpenBelow(room, cut == std::u16string::npos ? u"" : below.substr(0, cut), parent, error);
  if (place != Place::Inside) return place;
  const std::string name = ToUtf8(cut == std::u16string::npos ? below : below.substr(cut + 1));
  if (const auto found = room.opened.find(below); found != room.opened.end()) {
    struct stat status {};
    if (KORVEL_SYSTEM(fstatat(parent->fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW)) == 0 &&
        Identity{status.st_dev, status.st_ino} == found->second.second) {
      folder = found->second.first;
      return Place::Inside;
    }
    room.opened.erase(found);
  }
  const int fd = OpenFolderAt(parent->fd, name.c_str());
  if (fd < 0) {
    error = errno;  // ELOOP for a link, ENOTDIR for a file
    return Place::Refused;
  }
  auto opened = std::make_shared<const OpenFolder>(fd);
  Identity identity;
  if (!IdentityOf(fd, identity) || room.madeFolders.count(identity) == 0) {
    error = EEXIST;  // a folder someone else put under that name
    return Place::Refused;
  }
  if (room.opened.size() >= kOpenedLimit) room.opened.clear();
  room.opened.emplace(below, std::make_pair(opened, identity));
  folder = std::move(opened);
  return Place::Inside;
}

}  // namespace

OpenFolder::~OpenFolder() { KORVEL_SYSTEM(close(fd)); }

Place Locate(const std::u16string& path, At& at, int& error, Recheck recheck) {
  std::u16string below;
  std::shared_ptr<Room> room = RoomOf(path, below);
  if (room == nullptr) return Place::Outside;
  const size_t cut = below.rfind(u'/');
  const std::lock_guard<std::mutex> guard(room->lock);
  const Place place = OpenBelow(*room, cut == std::u16string::npos ? u"" : below.substr(0, cut),
                                at.folder, error, recheck);
  if (place != Place::Inside) return place;
  at.name = ToUtf8(cut == std::u16string::npos ? below : below.substr(cut + 1));
  at.room = std::move(room);
  return Place::Inside;
}

Place LocateFolder(const std::u16string& path, At& at, int& error) {
  at.name.clear();
  std::u16string below;
  std::shared_ptr<Room> room = RoomOf(path, below);
  if (room == nullptr) {
    const std::u16string folder = sys::WithoutTrailingSeparator(path);
    const std::lock_guard<std::mutex> guard(RoomsLock());
    for (const std::shared_ptr<Room>& candidate : Rooms()) {
      if (folder != candidate->root) continue;
      at.folder = candidate->folder;
      at.room = candidate;
      return Place::Inside;
    }
    return Place::Outside;
  }
  const std::lock_guard<std::mutex> guard(room->lock);
  const Place place = OpenBelow(*room, below, at.folder, error);
  if (place == Place::Inside) at.room = std::move(room);
  return place;
}

bool NoteMadeFolder(const At& at, int& error) {
  const int fd = OpenFolderAt(at.Fd(), at.name.c_str());
  if (fd < 0) {
    error = errno;
    return false;
  }
  const OpenFolder made(fd);
  Identity identity;
  uid_t owner = 0;
  if (!IdentityOf(fd, identity, &owner)) {
    error = errno;
    return false;
  }
  // Swapped between making and opening: not the job's.
  if (owner != KORVEL_SYSTEM(geteuid())) {
    error = EEXIST;
    return false;
  }
  const std::lock_guard<std::mutex> guard(at.room->lock);
  at.room->madeFolders.insert(identity);
  return true;
}

bool MayBeOwnFile(int fd) {
  struct stat status {};
  return KORVEL_SYSTEM(fstat(fd, &status)) == 0 && status.st_uid == KORVEL_SYSTEM(geteuid()) &&
         status.st_nlink == 1;
}

void ForgetFolders(const At& at) {
  // Rare (a prepared month moved into place, a folder removed): every
  // folder is opened anew.
  const std::lock_guard<std::mutex> guard(at.room->lock);
  at.room->opened.clear();
}

}  // namespace platform::room

namespace platform {

bool JobRoom::Open(const std::u16string& path, int& error) {
  Close();
  std::string native;
  if (!ToNativePath(path, native)) {
    error = ENOENT;
    return false;
  }
  const int fd = RetryOnInterrupt([&] {
    return KORVEL_SYSTEM(
        open(native.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  });
  if (fd < 0) {
    error = errno;
    return false;
  }
  auto room = std::make_shared<room::Room>();
  room->folder = std::make_shared<const room::OpenFolder>(fd);
  struct stat status {};
  if (KORVEL_SYSTEM(fstat(fd, &status)) != 0) {
    error = errno;
    return false;
  }
  // Swapped for someone else's between making and opening.
  if (status.st_uid != KORVEL_SYSTEM(geteuid())) {
    error = EEXIST;
    return false;
  }
  room->root = sys::WithoutTrailingSeparator(path);
  Take(std::move(room));
  return true;
}

}  // namespace platform
