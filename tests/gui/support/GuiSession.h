// One test process's GUI: a private X server and the toolkit started on it,
// with toolkit assertions and logs turned into test output.
#pragma once

#include <memory>
#include <string>

namespace gui_test {

class XvfbServer;

class GuiSession {
 public:
  GuiSession(int& argc, char** argv);
  ~GuiSession();
  GuiSession(const GuiSession&) = delete;
  GuiSession& operator=(const GuiSession&) = delete;

  // The file that holds the dialog's remembered settings in this session.
  std::string ConfigFile() const;

 private:
  std::unique_ptr<XvfbServer> server_;
  std::string configFolder_;
};

}  // namespace gui_test
