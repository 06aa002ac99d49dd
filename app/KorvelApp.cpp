#include "app/KorvelApp.h"

#include "app/SingleInstance.h"
#include "ui/AppIdentity.h"
#include "ui/RunMainDialog.h"

wxIMPLEMENT_APP(CKorvelApp);

CKorvelApp::CKorvelApp() = default;
CKorvelApp::~CKorvelApp() = default;

bool CKorvelApp::OnInit() {
  // The program takes no command-line options, so the base class's parser
  // is not run.
  SetAppName(kAppName);
  // Names the settings location; the program stores nothing there.
  SetVendorName(kVendorName);

  // A second copy, or one that cannot have the lock, ends silently.
  m_hMutex = std::make_unique<CSingleInstance>(kInstanceName);
  m_bFirstCopy = m_hMutex->IsFirstCopy();
  return true;
}

int CKorvelApp::OnRun() {
  if (!m_bFirstCopy) return 0;
  RunMainDialog([this](wxWindow* dialog) { SetTopWindow(dialog); });
  return 0;
}

int CKorvelApp::OnExit() {
  m_hMutex.reset();
  return wxApp::OnExit();
}
