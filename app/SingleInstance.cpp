// Linux has no named mutex; the toolkit's checker locks a file of that name.
#include "app/SingleInstance.h"

#include <wx/log.h>
#include <wx/snglinst.h>

struct CSingleInstance::Lock {
  wxSingleInstanceChecker checker;
};

CSingleInstance::CSingleInstance(const char* name) : m_pLock(std::make_unique<Lock>()) {
  wxLogNull quiet;
  m_bFirstCopy = m_pLock->checker.Create(name) && !m_pLock->checker.IsAnotherRunning();
  if (!m_bFirstCopy) m_pLock.reset();
}

CSingleInstance::~CSingleInstance() = default;
