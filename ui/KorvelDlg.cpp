// The main dialog's life: construction, initialisation, control states,
// the browse buttons and the about box.
#include "ui/KorvelDlg.h"

#include <initializer_list>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dnd.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/AboutDlg.h"
#include "ui/AboutEntry.h"
#include "ui/AppIdentity.h"
#include "ui/GuiThreadCall.h"
#include "ui/OutputSetting.h"
#include "ui/PathPickers.h"
#include "ui/ProgramIcon.h"
#include "ui/RecordFileList.h"
#include "ui/RunningJob.h"
#include "ui/SelectLanguage.h"
#include "ui/UiIds.h"
#include "ui/WindowMark.h"
#include "ui/WxText.h"

namespace {

// Files and folders dragged onto the dialog, or onto one of its fields,
// whose own handling would take them as text.
class PathDropTarget : public wxFileDropTarget {
 public:
  explicit PathDropTarget(CKorvelDlg& dialog) : m_Dialog(dialog) {}

  wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override {
    return m_Dialog.TakesDrops() ? wxFileDropTarget::OnDragOver(x, y, def) : wxDragNone;
  }
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& paths) override {
    return m_Dialog.OnDropPaths(paths);
  }

 private:
  CKorvelDlg& m_Dialog;
};

}  // namespace

CKorvelDlg::CKorvelDlg()
    : wxDialog(nullptr, wxID_ANY, kDialogCaption, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX),
      m_hIcon(ProgramIcon()),
      m_pGuiCalls(std::make_shared<GuiCallGate>()) {
  CreateControls();
  LayoutControls();

  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedRecordBrowse(); }, IDC_RECORD_BROWSE);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedFolderBrowse(); }, IDC_FOLDER_BROWSE);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedOk(); }, wxID_OK);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedCancel(); }, wxID_CANCEL);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedBreak(); }, IDC_BREAK);
  Bind(
      wxEVT_CHECKBOX, [](wxCommandEvent& event) { SaveWriteViewsSetting(event.IsChecked()); },
      IDC_WRITE_VIEWS);
  // Enter in a field sends the dialog's OK command, as a Windows dialog
  // does, and so starts a job like the OK button.
  for (int field : {IDC_RECORD_FILE, IDC_SAVE_FOLDER}) {
    Bind(
        wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnBnClickedOk(); }, field);
  }
  // Escape and the close box are Cancel, also while the Cancel button is
  // hidden during a job; the toolkit's own handling would end the dialog.
  Bind(wxEVT_CHAR_HOOK, &CKorvelDlg::OnCharHook, this);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnBnClickedCancel(); });
  Bind(
      wxEVT_MENU, [this](wxCommandEvent& event) { OnSysCommand(event.GetId()); }, IDM_ABOUTBOX);
  SetDropTarget(new PathDropTarget(*this));
  m_RecordFile->SetDropTarget(new PathDropTarget(*this));
  m_SaveFolder->SetDropTarget(new PathDropTarget(*this));
}

CKorvelDlg::~CKorvelDlg() {
  // Normally no job runs any more; if one does, the worker must not outlive
  // the members it uses, nor wait for calls this dialog will never serve.
  LetGoOfTheJob();
  UnmarkWindow(*this, kInstanceName);
}

int CKorvelDlg::ShowModal() {
  if (!OnInitDialog()) return wxID_CANCEL;
  const int result = wxDialog::ShowModal();
  LetGoOfTheJob();
  return result;
}

void CKorvelDlg::EndModal(int code) {
  // The dialog ends only after its job has, unless the loop is ended from
  // outside; a worker then waiting on the GUI thread is let go at once, even
  // from inside a box of its own that is still open.
  // The stop first: a worker let go sees it at its very next test.
  m_Job.Stop();
  m_pGuiCalls->Close();
  wxDialog::EndModal(code);
}

void CKorvelDlg::LetGoOfTheJob() {
  m_Job.Stop();
  m_pGuiCalls->Close();
  if (m_pThread != nullptr && m_pThread->joinable()) m_pThread->join();
  m_pThread.reset();
  MarkNoJobRunning();
}

bool CKorvelDlg::OnInitDialog() {
  m_pThread.reset();
  m_Job.SetLanguage(nullptr);
  m_Job.Stop();
  m_pGuiCalls = std::make_shared<GuiCallGate>();

  int chosen = 0;
  m_Job.SetLanguage(SelectLanguage(chosen));
  if (!chosen) {
    SetReturnCode(wxID_CANCEL);
    return false;
  }

  OfferAboutEntry(*this);
  SetIcons(m_hIcon);
  SetControlTexts();
  m_WriteViews->SetValue(LoadWriteViewsSetting());
  m_bClosing = 0;
  SetControlState(ControlState::Idle);
  MarkWindow(*this, kInstanceName);
  m_RecordFile->SetFocus();
  return true;
}

void CKorvelDlg::SetControlState(ControlState state) {
  const bool idle = state == ControlState::Idle;
  m_RecordBrowse->Enable(idle);
  m_FolderBrowse->Enable(idle);
  m_WriteViews->Enable(idle);
  m_Ok->Enable(idle);
  m_Cancel->Show(idle);
  m_Break->Show(!idle);
  m_RecordFile->Enable(idle);
  m_SaveFolder->Enable(idle);
  if (idle) {
    m_Status->SetLabelText(ToWx(Message(MSG_WAITING)));
    m_Progress->SetValue(0);
    m_nProgressPos = 0;
  }
  Layout();
}

bool CKorvelDlg::TakesDrops() const { return !IsJobRunning() && m_RecordFile->IsEnabled(); }

bool CKorvelDlg::OnDropPaths(const wxArrayString& paths) {
  if (!TakesDrops()) return false;
  bool folderTaken = false;
  std::vector<std::u16string> files;
  for (const wxString& path : paths) {
    if (!folderTaken && wxFileName::DirExists(path)) {
      m_SaveFolder->SetValue(path);
      folderTaken = true;
    } else if (wxFileName::FileExists(path)) {
      files.push_back(FromWx(path));
    }
  }
  // Every file dropped goes into the field: several make one job.
  if (!files.empty()) m_RecordFile->SetValue(ToWx(JoinRecordFileTexts(files)));
  return !files.empty() || folderTaken;
}

void CKorvelDlg::SetRecordFileText(const wxString& text) { m_RecordFile->SetValue(text); }

wxString CKorvelDlg::RecordFileText() const { return m_RecordFile->GetValue(); }

void CKorvelDlg::OnBnClickedRecordBrowse() {
  // The chooser does not start from the field's text.
  if (std::optional<wxString> path = BrowseRecordFile()) m_RecordFile->SetValue(*path);
}

void CKorvelDlg::OnBnClickedFolderBrowse() {
  // Opens on the job's current folder, not on the field's text.
  if (std::optional<wxString> folder =
          BrowseSaveFolder(ToWx(Message(MSG_FOLDER_BROWSER_TITLE)), ToWx(m_Job.CurrentFolder()))) {
    m_SaveFolder->SetValue(*folder);
  }
}

std::optional<wxString> CKorvelDlg::BrowseRecordFile() { return PickRecordFile(); }

std::optional<wxString> CKorvelDlg::BrowseSaveFolder(const wxString& title,
                                                     const wxString& openOn) {
  return PickSaveFolder(this, title, openOn);
}

void CKorvelDlg::OnSysCommand(unsigned id) {
  if ((id & 0xFFF0) == IDM_ABOUTBOX) ShowAboutBox();
}

std::unique_ptr<wxMenu> CKorvelDlg::CreateAboutMenu() const {
  const std::u16string text = Message(MSG_ABOUT_MENU);
  if (text.empty()) return nullptr;
  auto menu = std::make_unique<wxMenu>();
  menu->Append(IDM_ABOUTBOX, ToWx(text));
  return menu;
}

void CKorvelDlg::ShowAboutBox() {
  ++m_nOpenBoxes;
  {
    CAboutDlg about(this);
    about.ShowModal();
  }
  --m_nOpenBoxes;
  if (m_nOpenBoxes == 0 && m_nPendingEnd != 0) {
    const int code = m_nPendingEnd;
    m_nPendingEnd = 0;
    EndModal(code);
  }
}

void CKorvelDlg::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) {
    OnBnClickedCancel();
    return;
  }
  event.Skip();
}
