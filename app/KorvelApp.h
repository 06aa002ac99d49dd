// The application: one copy at a time, then the main dialog, modally, for
// the whole run; later starts hand their record files to it.
#pragma once

#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/string.h>

#include "ui/HandOverAnswer.h"

class CRecordHandOverListener;
class CSingleInstance;

class CKorvelApp : public wxApp {
 public:
  CKorvelApp();
  ~CKorvelApp() override;

  bool OnInit() override;
  int OnRun() override;
  int OnExit() override;

 private:
  void TakeHandedOver(const std::vector<wxString>& paths);

  // Held from start-up to exit by the copy that runs.
  std::unique_ptr<CSingleInstance> m_hMutex;
  bool m_bFirstCopy = false;
  std::unique_ptr<CRecordHandOverListener> m_pHandOver;
  HandOverAnswer m_HandOver;          // of a second copy that handed files over
  wxWindow* m_pMainDialog = nullptr;  // while it runs
  wxString m_RecordFile;              // the command line's files, as the record field's text
  int m_nExitCode = 0;                // of a run that only answered its command line
  bool m_bAnswered = false;
};
