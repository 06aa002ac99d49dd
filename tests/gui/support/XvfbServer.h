// A private X server for the GUI tests: they need no display of their own,
// never draw on the developer's one, and run side by side.
#pragma once

#include <sys/types.h>

#include <string>

namespace gui_test {

class XvfbServer {
 public:
  // Starts Xvfb on a free display and points DISPLAY at it. Throws
  // std::runtime_error when no server could be started.
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace gui_test
