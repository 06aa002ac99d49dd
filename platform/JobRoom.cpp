/*
 * Keeps an opened room in the process-wide list from Take() until Close(); both change that list
 * only while holding RoomsLock().
 */
#include "platform/JobRoom.h"

#include <algorithm>

#include "platform/RoomRegistry.h"

namespace platform {

namespace room {

std::mutex& RoomsLock() {
  static std::mutex lock;
  return lock;
}

std::vector<std::shared_ptr<Room>>& Rooms() {
  static std::vector<std::shared_ptr<Room>> rooms;
  return rooms;
}

}  // namespace room

void JobRoom::Take(std::shared_ptr<room::Room> room) {
  const std::lock_guard<std::mutex> guard(room::RoomsLock());
  // The list takes its copy first, because the move below leaves the parameter null.
  room::Rooms().push_back(room);
  room_ = std::move(room);
}

void JobRoom::Close() {
  if (room_ == nullptr) return;
  {
    const std::lock_guard<std::mutex> guard(room::RoomsLock());
    auto& rooms = room::Rooms();
    rooms.erase(std::remove(rooms.begin(), rooms.end(), room_), rooms.end());
  }
  room_.reset();
}

}  // namespace platform
