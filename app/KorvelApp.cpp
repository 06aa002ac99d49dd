#include "app/KorvelApp.h"

#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgout.h>

#include "app/RecordHandOver.h"
#include "app/SettingsStore.h"
#include "app/SingleInstance.h"
#include "app/StartArguments.h"
#include "lang/LocaleLanguage.h"
#include "ui/AppIdentity.h"
#include "ui/HandedOverFiles.h"
#include "ui/RecordFileList.h"
#include "ui/RunMainDialog.h"
#include "ui/ToolkitLanguage.h"
#include "ui/WxText.h"

// main() is the system's own: on Linux it answers --help and --version
// before the toolkit needs a display.
wxIMPLEMENT_APP_NO_MAIN(CKorvelApp);

CKorvelApp::CKorvelApp() = default;
CKorvelApp::~CKorvelApp() = default;

bool CKorvelApp::OnInit() {
  // The base class's parser is not run: it knows other options.
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i].utf8_str());
  // Where this answers --help (Windows), the default is the display language.
  const std::string systemLocale(
      wxLocale::GetLanguageCanonicalName(wxLocale::GetSystemLanguage()).utf8_str());
  const StartArguments start = ParseStartArguments(args, JapaneseFromEnvironment(systemLocale));
  if (start.action != StartArguments::Action::Run) {
    // Only where a windowed program has no terminal (Windows) is this
    // reached; the answer is shown as a message.
    wxMessageOutputBest().Output(wxString::FromUTF8(start.text));
    m_nExitCode = start.action == StartArguments::Action::UsageError ? kExitUsage : 0;
    m_bAnswered = true;
    return true;
  }
  // Made absolute now: the job resolves a relative text against its current
  // folder, which a failed job may have moved into its job folder, and a
  // running copy has a working folder of its own.
  std::vector<wxString> files;
  for (const std::string& given : start.recordFiles) {
    wxFileName file(wxString::FromUTF8(given));
    file.MakeAbsolute();
    files.push_back(file.GetFullPath());
  }

  FollowDesktopLanguage();
  SetAppName(kAppName);
  // Names the settings location, where the dialog keeps its check box.
  SetVendorName(kVendorName);
  UseSettingsStore();

  // A second copy hands its files to the running one; it, or one that
  // cannot have the lock, ends silently, unless its files were refused.
  m_hMutex = std::make_unique<CSingleInstance>(kInstanceName);
  m_bFirstCopy = m_hMutex->IsFirstCopy();
  if (!m_bFirstCopy) {
    if (!files.empty()) m_HandOver = HandOverRecordFiles(files);
    return true;
  }
  std::vector<std::u16string> texts;
  texts.reserve(files.size());
  for (const wxString& file : files) texts.push_back(FromWx(file));
  m_RecordFile = ToWx(WithRecordFilesAdded(u"", texts));
  m_pHandOver =
      std::make_unique<CRecordHandOverListener>([this](const std::vector<wxString>& paths) {
        return AnswerHandOver(paths, [this](const std::vector<wxString>& taken) {
          CallAfter([this, taken] { TakeHandedOver(taken); });
        });
      });
  return true;
}

void CKorvelApp::TakeHandedOver(const std::vector<wxString>& paths) {
  // The dialog is known before any event is handled; after it has ended
  // the program is ending too.
  if (m_pMainDialog != nullptr) TakeHandedOverRecordFiles(*m_pMainDialog, paths);
}

int CKorvelApp::OnRun() {
  if (m_bAnswered) return m_nExitCode;
  if (!m_bFirstCopy) {
    if (m_HandOver.outcome != HandOverAnswer::Outcome::RefusedDuringJob) return 0;
    ShowFilesNotTaken(m_HandOver.language);
    return kExitFilesNotTaken;
  }
  RunMainDialog(
      [this](wxWindow* dialog) {
        SetTopWindow(dialog);
        m_pMainDialog = dialog;
      },
      m_RecordFile);
  return 0;
}

int CKorvelApp::OnExit() {
  // No later start finds a listener once the lock is free.
  m_pHandOver.reset();
  m_hMutex.reset();
  return wxApp::OnExit();
}
