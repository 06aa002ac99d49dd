#include "app/KorvelApp.h"

#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/msgout.h>

#include "app/SingleInstance.h"
#include "app/StartArguments.h"
#include "ui/AppIdentity.h"
#include "ui/RunMainDialog.h"

// main() is the system's own: on Linux it answers --help and --version
// before the toolkit needs a display.
wxIMPLEMENT_APP_NO_MAIN(CKorvelApp);

CKorvelApp::CKorvelApp() = default;
CKorvelApp::~CKorvelApp() = default;

bool CKorvelApp::OnInit() {
  // The base class's parser is not run: it knows other options.
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i].utf8_str());
  const StartArguments start = ParseStartArguments(args);
  if (start.action != StartArguments::Action::Run) {
    // Only where a windowed program has no terminal (Windows) is this
    // reached; the answer is shown as a message.
    wxMessageOutputBest().Output(wxString::FromUTF8(start.text));
    m_nExitCode = start.action == StartArguments::Action::UsageError ? kExitUsage : 0;
    m_bAnswered = true;
    return true;
  }
  m_RecordFile = wxString::FromUTF8(start.recordFile);
  // Made absolute now: the job resolves a relative text against its current
  // folder, which a failed job may have moved into its job folder.
  if (!m_RecordFile.empty()) {
    wxFileName file(m_RecordFile);
    file.MakeAbsolute();
    m_RecordFile = file.GetFullPath();
  }

  SetAppName(kAppName);
  // Names the settings location, where only the dialog's check box for the
  // spreadsheets and photo pages is kept, once changed.
  SetVendorName(kVendorName);

  // A second copy, or one that cannot have the lock, ends silently.
  m_hMutex = std::make_unique<CSingleInstance>(kInstanceName);
  m_bFirstCopy = m_hMutex->IsFirstCopy();
  return true;
}

int CKorvelApp::OnRun() {
  if (m_bAnswered) return m_nExitCode;
  if (!m_bFirstCopy) return 0;
  RunMainDialog([this](wxWindow* dialog) { SetTopWindow(dialog); }, m_RecordFile);
  return 0;
}

int CKorvelApp::OnExit() {
  m_hMutex.reset();
  return wxApp::OnExit();
}
