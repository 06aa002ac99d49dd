// One test process's GUI: a private X server and the toolkit started on it,
// with toolkit assertions and logs turned into test output.
#pragma once

#include <memory>

namespace gui_test {

class XvfbServer;

class GuiSession {
 public:
  GuiSession(int& argc, char** argv);
  ~GuiSession();
  GuiSession(const GuiSession&) = delete;
  GuiSession& operator=(const GuiSession&) = delete;

 private:
  std::unique_ptr<XvfbServer> server_;
};

}  // namespace gui_test
