// The job folder as the job holds it. Once opened, every path inside it that
// the platform layer is handed (files, folders, renames, removals) is
// reached from the folder's own open handle, one name at a time, never
// through a link and only through folders the job made itself: a link or a
// folder someone else planted in the job folder is refused, not followed,
// and the step that met it fails as it would on any other failing call.
// The engine keeps its paths as they are; only the way the system reaches
// them changes. Paths outside every open room are reached as before.
#pragma once

#include <memory>
#include <string>

namespace platform {

namespace room {
struct Room;
}

class JobRoom {
 public:
  JobRoom() = default;
  ~JobRoom() { Close(); }
  JobRoom(const JobRoom&) = delete;
  JobRoom& operator=(const JobRoom&) = delete;

  // Takes the folder that the job has just made at path, a full path. False
  // with the system's error code when it cannot be opened, or is a link or
  // a folder this user does not own.
  bool Open(const std::u16string& path, int& error);
  // Paths inside the folder are reached by name again.
  void Close();
  bool IsOpen() const { return room_ != nullptr; }

 private:
  // Makes the room opened one of the process's open rooms.
  void Take(std::shared_ptr<room::Room> room);

  std::shared_ptr<room::Room> room_;
};

}  // namespace platform
