// The application: one copy at a time, then the main dialog, modally, for
// the whole run.
#pragma once

#include <memory>

#include <wx/app.h>

class CSingleInstance;

class CKorvelApp : public wxApp {
 public:
  CKorvelApp();
  ~CKorvelApp() override;

  bool OnInit() override;
  int OnRun() override;
  int OnExit() override;

 private:
  // Held from start-up to exit by the copy that runs.
  std::unique_ptr<CSingleInstance> m_hMutex;
  bool m_bFirstCopy = false;
};
