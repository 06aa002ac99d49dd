// Linux has no named mutex; the toolkit's checker locks a file of that name
// in the user's runtime folder, or, without one, in the temporary folder
// under a name of the user's own, so that one user never blocks another.
#include "app/SingleInstance.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/snglinst.h>

struct CSingleInstance::Lock {
  wxSingleInstanceChecker checker;
};

namespace {

// A relative or missing $XDG_RUNTIME_DIR counts as unset.
bool RuntimeFolder(wxString& folder) {
  const char* set = std::getenv("XDG_RUNTIME_DIR");
  if (set == nullptr || set[0] != '/' || !wxFileName::DirExists(set)) return false;
  folder = wxString::FromUTF8(set);
  return true;
}

}  // namespace

CSingleInstance::CSingleInstance(const char* name) : m_pLock(std::make_unique<Lock>()) {
  wxLogNull quiet;
  wxString folder;
  wxString file = wxString::FromUTF8(name);
  if (!RuntimeFolder(folder)) {
    folder = wxFileName::GetTempDir();
    file += "-" + std::to_string(getuid());
  }
  m_bFirstCopy = m_pLock->checker.Create(file, folder) && !m_pLock->checker.IsAnotherRunning();
  if (!m_bFirstCopy) m_pLock.reset();
}

CSingleInstance::~CSingleInstance() = default;
