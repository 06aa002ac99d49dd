// The main dialog: the two path fields with their browse buttons, the
// status line and progress bar, and OK, Break and Cancel. It holds the
// conversion job and runs it on a worker thread, one job at a time, as the
// job's host: the worker reaches the controls through the seven operations
// below, which hand their work to the GUI thread: reads and message boxes
// wait for it, the rest is posted. No wait outlives the dialog or its
// modal loop.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <wx/dialog.h>
#include <wx/iconbndl.h>

#include "engine/KorvelJob.h"

class GuiCallGate;
class wxArrayString;
class wxButton;
class wxCheckBox;
class wxGauge;
class wxMenu;
class wxStaticText;
class wxTextCtrl;

// The two states of the controls: idle between jobs, or a job running.
enum class ControlState : int { Running = 0, Idle = 1 };

class CKorvelDlg : public wxDialog, public JobHost {
 public:
  CKorvelDlg();
  ~CKorvelDlg() override;

  // Initialises (choosing the language) and runs the dialog modally. When no
  // language is chosen it ends with wxID_CANCEL without being shown.
  int ShowModal() override;
  // Also lets go of a worker still waiting on this dialog: once the modal
  // loop has ended nothing would serve its calls.
  void EndModal(int code) override;

  // Returns false when no language was chosen; the dialog then ends.
  bool OnInitDialog();
  void SetControlState(ControlState state);

  // Puts paths dropped on the dialog into its fields: the first file into
  // the record field, the first folder into the save folder field. Ignored
  // while a job runs; false when nothing was taken.
  bool OnDropPaths(const wxArrayString& paths);
  bool TakesDrops() const;
  // The record field's text, as a file given when the program starts.
  void SetRecordFileText(const wxString& text);
  wxString RecordFileText() const;

  void OnBnClickedRecordBrowse();
  void OnBnClickedFolderBrowse();
  void OnBnClickedOk();
  void OnBnClickedBreak();
  void OnBnClickedCancel();
  void OnConvertDone(JobResult result);
  // A catalogue text in the chosen language.
  std::u16string Message(int id) const { return m_Job.Message(id); }
  // Identifiers 16 to 31 open the about box.
  void OnSysCommand(unsigned id);
  // The context menu with the about entry (on GTK, which has no system
  // menu), or null when its text is empty.
  std::unique_ptr<wxMenu> CreateAboutMenu() const;

  // --- the seven operations of the job, called by the worker ---
  // The record field's text, split into its paths.
  std::vector<std::u16string> GetRecordFiles() override;
  std::u16string GetSaveFolderText() override;
  void SetStatus(int id) override;
  int GetProgressPos() override;
  void SetProgressPos(int pos) override;
  MessageAnswer Show(const JobMessage& message) override;
  void PostConvertDone(JobResult result) override;
  // The second before the completion message, so the full bar is seen.
  void WaitBeforeCompletion() override;

 protected:
  // The status line shows text, as SetStatus renders it.
  virtual void SetStatusText(const std::u16string& text);
  // The job, for what only the dialog sets: its language and options.
  CKorvelJob& Job() { return m_Job; }
  const CKorvelJob& Job() const { return m_Job; }
  // Shows the save folder after a completed job.
  virtual void OpenSaveFolder(const wxString& folder);
  // Shows a page the job wrote (index.html) in the default browser, or
  // folderElse as OpenSaveFolder does where the page cannot be opened.
  virtual void OpenPage(const wxString& file, const wxString& folderElse);
  // The choosers of the browse buttons: the chosen path, or nothing.
  virtual std::optional<wxString> BrowseRecordFile();
  virtual std::optional<wxString> BrowseSaveFolder(const wxString& title, const wxString& openOn);
  bool IsJobRunning() const { return m_pThread != nullptr; }
  // Stops a job that can no longer be served and waits for its worker, so
  // the index is freed only after the worker has ended. A derived
  // class whose overrides the worker calls does this in its own destructor.
  void LetGoOfTheJob();
  // The gate of the worker's calls onto the GUI thread; closed when the
  // modal loop ends and when the dialog goes.
  const std::shared_ptr<GuiCallGate>& GuiCalls() const { return m_pGuiCalls; }

  wxIconBundle m_hIcon;
  std::unique_ptr<std::thread> m_pThread;
  int m_bClosing = 0;

 private:
  void CreateControls();
  void LayoutControls();
  void SetControlTexts();
  // Ends the dialog, or, while a modal box of its own is open above it,
  // as soon as that box closes.
  void EndDialogWhenFree(int code);
  // After a job that a record file refused, selects its name in the field.
  void SelectRefusedRecordFile();
  void ShowAboutBox();
  void OnCharHook(wxKeyEvent& event);

  wxTextCtrl* m_RecordFile = nullptr;
  wxButton* m_RecordBrowse = nullptr;
  wxTextCtrl* m_SaveFolder = nullptr;
  wxButton* m_FolderBrowse = nullptr;
  wxCheckBox* m_WriteViews = nullptr;
  wxButton* m_Ok = nullptr;
  wxStaticText* m_RecordLabel = nullptr;
  wxStaticText* m_FolderLabel = nullptr;
  wxStaticText* m_Status = nullptr;
  wxGauge* m_Progress = nullptr;
  wxButton* m_Break = nullptr;
  wxButton* m_Cancel = nullptr;

  std::shared_ptr<GuiCallGate> m_pGuiCalls;
  int m_nOpenBoxes = 0;   // modal boxes of this dialog now open
  int m_nPendingEnd = 0;  // the end code waiting for them, or 0
  // The bar's position as last set. Only the worker moves the bar during a
  // job, so it can read the position here instead of asking the GUI thread
  // once per record.
  std::atomic<int> m_nProgressPos{0};
  // Declared last: it is made once the dialog, its host, is.
  CKorvelJob m_Job{*this};
};
