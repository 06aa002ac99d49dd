// Linux has no named mutex; the toolkit's checker locks a file of that name
// in a folder of the user's own (PrivateRuntimeFolder), so that no other
// user can make a name that blocks a start.
#include "app/SingleInstance.h"

#include <optional>
#include <string>

#include <wx/log.h>
#include <wx/snglinst.h>

#include "app/posix/PrivateRuntimeFolder.h"

struct CSingleInstance::Lock {
  wxSingleInstanceChecker checker;
};

CSingleInstance::CSingleInstance(const char* name) : m_pLock(std::make_unique<Lock>()) {
  wxLogNull quiet;
  const std::optional<std::string> folder = PrivateRuntimeFolder();
  m_bFirstCopy = folder &&
                 m_pLock->checker.Create(wxString::FromUTF8(name), wxString::FromUTF8(*folder)) &&
                 !m_pLock->checker.IsAnotherRunning();
  if (!m_bFirstCopy) m_pLock.reset();
}

CSingleInstance::~CSingleInstance() = default;
