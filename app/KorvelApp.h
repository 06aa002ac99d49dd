// The application: one copy at a time, then the main dialog, modally, for
// the whole run.
#pragma once

#include <memory>

#include <wx/app.h>
#include <wx/string.h>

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
  wxString m_RecordFile;  // from the command line, for the record field
  int m_nExitCode = 0;    // of a run that only answered its command line
  bool m_bAnswered = false;
};
