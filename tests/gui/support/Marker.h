// A one-way signal between threads: one sets it, another waits for it,
// instead of either polling on a clock.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace gui_test {

class Marker {
 public:
  void Set() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      set_ = true;
    }
    changed_.notify_all();
  }
  bool IsSet() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return set_;
  }
  // True once set; false only if it never was within the limit, which is
  // there so a broken build fails instead of hanging, not to time anything.
  bool Wait(std::chrono::seconds limit = std::chrono::seconds(120)) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, limit, [this] { return set_; });
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool set_ = false;
};

}  // namespace gui_test
