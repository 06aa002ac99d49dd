// $XDG_CONFIG_HOME/korvel/korvel.conf (~/.config when unset). The file of
// earlier versions, ~/.korvel, is moved there the first time, so a setting
// made before carries over and the home folder is left clean.
#include "app/SettingsStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <wx/fileconf.h>

#include "ui/AppIdentity.h"

namespace {

namespace fs = std::filesystem;

fs::path HomeFolder() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? fs::path(home) : fs::path();
}

// The base folder the XDG rules give; a relative value counts as unset.
fs::path ConfigHome() {
  const char* set = std::getenv("XDG_CONFIG_HOME");
  if (set != nullptr && fs::path(set).is_absolute()) return set;
  return HomeFolder() / ".config";
}

// Each missing level private to the user, as the XDG rules ask.
void MakeFolders(const fs::path& folder) {
  fs::path made;
  for (const fs::path& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), S_IRWXU) != 0 && errno != EEXIST) return;
  }
}

// The folder is made only once something is saved (the dialog flushes
// every change).
class SettingsFile : public wxFileConfig {
 public:
  explicit SettingsFile(const fs::path& file)
      : wxFileConfig(wxString(), wxString(), wxString(file.string()), wxString(),
                     wxCONFIG_USE_LOCAL_FILE),
        m_Folder(file.parent_path()) {}
  bool Flush(bool currentOnly = false) override {
    MakeFolders(m_Folder);
    return wxFileConfig::Flush(currentOnly);
  }

 private:
  fs::path m_Folder;
};

void MoveEarlierFile(const fs::path& earlier, const fs::path& file) {
  std::error_code error;
  if (fs::exists(file, error) || !fs::is_regular_file(earlier, error)) return;
  MakeFolders(file.parent_path());
  fs::rename(earlier, file, error);
  if (!error) return;
  // Another file system: a copy, and the earlier file only once it is made.
  if (fs::copy_file(earlier, file, error)) fs::remove(earlier, error);
}

}  // namespace

void UseSettingsStore() {
  const fs::path file = ConfigHome() / kAppName / (std::string(kAppName) + ".conf");
  const fs::path home = HomeFolder();
  if (!home.empty()) MoveEarlierFile(home / ("." + std::string(kAppName)), file);
  delete wxConfigBase::Set(new SettingsFile(file));
}
