// How the Windows stand-ins treat a path inside an open job room
// (JobRoom.h). Windows has no openat: instead every folder the room makes
// is held open without FILE_SHARE_DELETE, so no one can move it away or put
// something else under its name while the job runs, and it is checked to
// be no reparse point (a link or a junction) after it is made and before
// anything goes in. A path is reached by its name only when its folder is
// one the room holds.
#pragma once

#include <string>
#include <vector>

#include "platform/JobRoom.h"

namespace platform::room {

enum class Place {
  Outside,  // in no room: reached by its path, as before
  Inside,   // its folder is one the room holds
  Refused,  // its folder is not the room's (error says why)
};

// Where path is: the room's own folder counts as outside.
Place Locate(const std::u16string& path, int& error);
// After the folder path was made: holds it; false, with error, when what is
// there is not a plain folder.
bool HoldMadeFolder(const std::u16string& path, int& error);
// Lets go of the folder path and every folder held below it, before the
// room itself moves or removes it; returns their paths below path, in
// the order they were made ("" for path itself).
std::vector<std::u16string> LetGo(const std::u16string& path);
// After the room moved a folder to to: holds again the folders below it
// that LetGo() named.
bool HoldAgain(const std::u16string& to, const std::vector<std::u16string>& below, int& error);

}  // namespace platform::room
