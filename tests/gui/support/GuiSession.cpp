#include "gui/support/GuiSession.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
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
  // The dialog's remembered settings go to a file of this session, never
  // to the user's own configuration.
  char folder[] = "/tmp/korvel-gui-config-XXXXXX";
  if (mkdtemp(folder) == nullptr) throw std::runtime_error("no folder for the configuration");
  configFolder_ = folder;
  wxConfigBase::Set(
      new wxFileConfig(wxString(), wxString(), ConfigFile(), wxString(), wxCONFIG_USE_LOCAL_FILE));
  StartScheduler();
}

std::string GuiSession::ConfigFile() const { return configFolder_ + "/korvel.conf"; }

GuiSession::~GuiSession() {
  StopScheduler();
  delete wxConfigBase::Set(nullptr);
  std::remove(ConfigFile().c_str());
  rmdir(configFolder_.c_str());
  wxTheApp->OnExit();
  wxEntryCleanup();
}

}  // namespace gui_test
