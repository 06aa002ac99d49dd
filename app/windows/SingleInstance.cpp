// The named mutex, created owned by the starting thread; a second copy gets
// ERROR_ALREADY_EXISTS. Released and closed at exit; a crash releases it too.
#include "app/SingleInstance.h"

#include <string>

#include <windows.h>

struct CSingleInstance::Lock {
  HANDLE hMutex = nullptr;
};

CSingleInstance::CSingleInstance(const char* name) : m_pLock(std::make_unique<Lock>()) {
  const std::wstring wideName(name, name + std::char_traits<char>::length(name));
  m_pLock->hMutex = CreateMutexW(nullptr, TRUE, wideName.c_str());
  m_bFirstCopy = m_pLock->hMutex != nullptr && GetLastError() != ERROR_ALREADY_EXISTS;
}

CSingleInstance::~CSingleInstance() {
  if (m_pLock->hMutex == nullptr) return;
  // Fails without effect in a copy that does not own it.
  ReleaseMutex(m_pLock->hMutex);
  CloseHandle(m_pLock->hMutex);
}
