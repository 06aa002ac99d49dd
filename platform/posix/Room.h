// How the POSIX stand-ins reach a path inside an open job room (JobRoom.h):
// the descriptor of the folder that holds the path's last name, found from
// the room's descriptor with openat(O_NOFOLLOW | O_DIRECTORY), one name at a
// time, each folder on the way one the room made itself.
#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

#include "platform/JobRoom.h"

namespace platform::room {

// An open folder of a room; closed with its last holder.
struct OpenFolder {
  explicit OpenFolder(int descriptor) : fd(descriptor) {}
  ~OpenFolder();
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  const int fd;
};
using FolderRef = std::shared_ptr<const OpenFolder>;

// A path inside a room: the folder that holds its last name, and the name.
struct At {
  std::shared_ptr<Room> room;
  FolderRef folder;
  std::string name;
  int Fd() const { return folder->fd; }
};

enum class Place {
  Outside,  // in no room: reached by its path, as before
  Inside,   // at holds where it is
  Refused,  // a link, a folder the room did not make, or no such folder; error says which
};

// Whether a folder held open is taken again only once its names are
// checked anew (see OpenBelow in Room.cpp). No: for a second call on the
// folder a call has just found, such as naming the file made in it.
enum class Recheck { Yes, No };

// Where path is. The room's own folder counts as outside: only what is
// inside it is the job's own.
Place Locate(const std::u16string& path, At& at, int& error, Recheck recheck = Recheck::Yes);
// The folder path itself, opened (at's name empty), for a path inside a
// room or the room's own folder.
Place LocateFolder(const std::u16string& path, At& at, int& error);

// After a folder was made at at: opens it and notes it as the room's own.
// False, with error, when what is there now is not the folder just made.
bool NoteMadeFolder(const At& at, int& error);
// Whether the file open as fd may be what the room made: this user's, and
// under one name only (so no one else's file linked in). Only such files
// are opened again by name inside a room. Files are not noted one by one:
// a job makes millions of photos.
bool MayBeOwnFile(int fd);
// The folders at and below at, removed or renamed, are looked up anew.
void ForgetFolders(const At& at);

}  // namespace platform::room
