// The real main dialog with what a test needs to drive and watch it: its
// controls, clicks, the status texts the worker set, the folders it would
// open, and a hook that acts on the GUI thread, while the worker waits,
// when a given status text appears.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "support/ResultPrinters.h"
#include "ui/KorvelDlg.h"
#include "ui/UiIds.h"

namespace gui_test {

// A catalogue text of a language (LANG_JAPANESE or LANG_ENGLISH).
std::u16string CatalogueText(int language, int id);

class TestKorvelDlg : public CKorvelDlg {
 public:
  TestKorvelDlg() = default;
  // The worker calls this class's overrides, so it must end first.
  ~TestKorvelDlg() override { LetGoOfTheJob(); }

  wxTextCtrl* RecordField() const { return Get<wxTextCtrl>(IDC_RECORD_FILE); }
  wxTextCtrl* FolderField() const { return Get<wxTextCtrl>(IDC_SAVE_FOLDER); }
  wxStaticText* Status() const { return Get<wxStaticText>(IDC_STATUS); }
  wxGauge* Progress() const { return Get<wxGauge>(IDC_PROGRESS); }
  wxButton* Button(int id) const { return Get<wxButton>(id); }
  wxCheckBox* WriteViewsBox() const { return Get<wxCheckBox>(IDC_WRITE_VIEWS); }
  // Ticks or clears the check box as a click would, event included.
  void SetWriteViews(bool on);
  std::string StatusText() const { return std::string(Status()->GetLabel().utf8_str()); }

  // Sends the button's command as a click would; the control need not be
  // enabled or shown, so commands that reach the dialog another way are
  // covered too.
  void Click(int id);
  void PressEscape();
  void PressCloseBox();
  void SetFields(const std::string& recordFile, const std::string& saveFolder);

  bool JobRunning() const { return IsJobRunning(); }
  using CKorvelDlg::GuiCalls;
  using CKorvelDlg::Job;
  int Closing() const { return m_bClosing; }
  bool InIdleState() const;

  // Set before OK; runs on the GUI thread while the worker waits in the
  // status change that showed text.
  std::function<void(const std::u16string& text)> onStatus;
  // The pause before the completion message, skipped unless asked for.
  bool keepCompletionPause = false;
  // Set before OK; runs on the GUI thread while the worker waits, as the
  // pause before the completion message begins.
  std::function<void()> onPause;
  // Set before OK: after each status and progress change the worker reads
  // back what the real status line and bar show (StatusShown, ProgressShown).
  bool readBackControls = false;

  // What the browse buttons' choosers answer, and how the folder browser
  // was opened. The toolkit's native choosers cannot be answered with a
  // path from a test; the choosers themselves are tested on their own.
  std::optional<wxString> fileChoice;
  std::optional<wxString> folderChoice;
  std::vector<std::pair<wxString, wxString>> folderBrowses;  // title, folder opened on

  std::vector<std::u16string> StatusTexts() const;
  std::vector<JobResult> Results() const;
  // Pairs of what the worker set and what the control then showed.
  std::vector<std::pair<std::string, std::string>> StatusShown() const;
  std::vector<std::pair<int, int>> ProgressShown() const;
  // When the worker last changed the status line or the bar (monotonic).
  std::chrono::steady_clock::time_point LastUpdate() const;
  std::vector<wxString> openedFolders;
  std::vector<wxString> openedPages;
  // Set before the job's end: the dialog's own opening runs as well, so the
  // programs it starts (xdg-open as PATH finds it) are real.
  bool realOpening = false;

 protected:
  void OpenSaveFolder(const wxString& folder) override {
    openedFolders.push_back(folder);
    if (realOpening) CKorvelDlg::OpenSaveFolder(folder);
  }
  void OpenPage(const wxString& file, const wxString& folderElse) override {
    openedPages.push_back(file);
    if (realOpening) CKorvelDlg::OpenPage(file, folderElse);
  }
  std::optional<wxString> BrowseRecordFile() override { return fileChoice; }
  std::optional<wxString> BrowseSaveFolder(const wxString& title, const wxString& openOn) override {
    folderBrowses.emplace_back(title, openOn);
    return folderChoice;
  }
  void SetStatusText(const std::u16string& text) override;
  void SetProgressPos(int pos) override;
  void PostConvertDone(JobResult result) override;
  void WaitBeforeCompletion() override;

 private:
  template <class T>
  T* Get(int id) const {
    return dynamic_cast<T*>(FindWindow(id));
  }

  mutable std::mutex mutex_;  // the worker writes what follows, the test reads it
  std::vector<std::u16string> statusTexts_;
  std::vector<JobResult> results_;
  std::vector<std::pair<std::string, std::string>> statusShown_;
  std::vector<std::pair<int, int>> progressShown_;
  std::chrono::steady_clock::time_point lastUpdate_;
};

}  // namespace gui_test
