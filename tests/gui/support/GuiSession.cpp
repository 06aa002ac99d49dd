#include "gui/support/GuiSession.h"

#include <cstdlib>
#include <stdexcept>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "gui/support/Scheduler.h"
#include "gui/support/XvfbServer.h"
#include "ui/AppIdentity.h"

namespace gui_test {

namespace {

class GuiTestApp : public wxApp {
 public:
  bool OnInit() override {
    SetAppName(kAppName);
    // A log message box would wait for an answer nobody gives.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    return true;
  }
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
  ADD_FAILURE() << "wx assertion " << cond.utf8_str() << " failed in " << func.utf8_str() << " at "
                << file.utf8_str() << ":" << line << ": " << msg.utf8_str();
}

void PrepareEnvironment() {
  setenv("GDK_BACKEND", "x11", 1);
  unsetenv("WAYLAND_DISPLAY");
  // No accessibility bus and no settings daemon in a test.
  setenv("NO_AT_BRIDGE", "1", 1);
  setenv("GTK_A11Y", "none", 1);
  setenv("GSETTINGS_BACKEND", "memory", 1);
}

}  // namespace

GuiSession::GuiSession(int& argc, char** argv) {
  PrepareEnvironment();
  server_ = std::make_unique<XvfbServer>();
  wxApp::SetInstance(new GuiTestApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    throw std::runtime_error("the toolkit did not start on " + server_->display());
  }
  wxSetAssertHandler(FailOnAssert);
  StartScheduler();
}

GuiSession::~GuiSession() {
  StopScheduler();
  wxTheApp->OnExit();
  wxEntryCleanup();
}

}  // namespace gui_test
