// The job rooms open in this process, which every path handed to the
// platform layer is looked up in; shared by the systems' own room code.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

namespace platform::room {

struct Room;

// Held while Rooms() is read or changed.
std::mutex& RoomsLock();
std::vector<std::shared_ptr<Room>>& Rooms();

}  // namespace platform::room
