// The main dialog's controls, their texts and their layout.
#include <algorithm>
#include <initializer_list>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/KorvelDlg.h"
#include "ui/UiIds.h"
#include "ui/WxText.h"

// Makes the controls as children of the dialog, which deletes them with itself. Their texts stay
// blank or empty until SetControlTexts puts in those of the chosen language.
void CKorvelDlg::CreateControls() {
  // Created in template order, which is also the tab order.
  // Enter in a field is the dialog's OK command (see the constructor).
  m_RecordFile = new wxTextCtrl(this, IDC_RECORD_FILE, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxTE_PROCESS_ENTER);
  m_RecordBrowse = new wxButton(this, IDC_RECORD_BROWSE, " ");
  m_SaveFolder = new wxTextCtrl(this, IDC_SAVE_FOLDER, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxTE_PROCESS_ENTER);
  m_FolderBrowse = new wxButton(this, IDC_FOLDER_BROWSE, " ");
  m_WriteViews = new wxCheckBox(this, IDC_WRITE_VIEWS, " ");
  m_Ok = new wxButton(this, wxID_OK, " ");
  m_RecordLabel = new wxStaticText(this, IDC_RECORD_LABEL, wxString());
  m_FolderLabel = new wxStaticText(this, IDC_FOLDER_LABEL, wxString());
  // The worker changes the status text; its width is set for the longest.
  m_Status = new wxStaticText(this, IDC_STATUS, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxST_NO_AUTORESIZE);
  // The range of 100 matches the limits SetProgressPos pins positions to.
  m_Progress = new wxGauge(this, IDC_PROGRESS, 100, wxDefaultPosition, wxDefaultSize,
                           wxGA_HORIZONTAL | wxGA_SMOOTH);
  m_Break = new wxButton(this, IDC_BREAK, " ");
  m_Cancel = new wxButton(this, wxID_CANCEL, " ");
  // Starts with Cancel in the place the two share.
  m_Break->Hide();
}

void CKorvelDlg::LayoutControls() {
  // Dialog units follow the dialog's font, so the layout scales with it; -1 below leaves a height
  // to the control.
  const auto dx = [this](int units) { return ConvertDialogToPixels(wxSize(units, 0)).x; };
  const auto dy = [this](int units) { return ConvertDialogToPixels(wxSize(0, units)).y; };

  m_RecordFile->SetMinSize(wxSize(dx(275), -1));
  m_SaveFolder->SetMinSize(wxSize(dx(275), -1));
  m_Progress->SetMinSize(wxSize(dx(273), dy(10)));

  auto* fields = new wxFlexGridSizer(3, 3, dy(6), dx(4));
  // Spare width goes to column 1, the text fields; labels and browse buttons keep theirs.
  fields->AddGrowableCol(1);
  fields->Add(m_RecordLabel, 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(m_RecordFile, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
  fields->Add(m_RecordBrowse, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, dx(4));
  fields->Add(m_FolderLabel, 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(m_SaveFolder, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
  fields->Add(m_FolderBrowse, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, dx(4));
  // The optional outputs, under the save folder they go to.
  fields->AddSpacer(0);
  // The empty cells on either side fill columns 0 and 2, which puts the check box in line with the
  // fields.
  fields->Add(m_WriteViews, 0, wxALIGN_CENTER_VERTICAL);
  fields->AddSpacer(0);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // Proportion 1 gives the bar the free width and keeps the buttons at the right edge.
  buttons->Add(m_Progress, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, dx(18));
  buttons->Add(m_Ok, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, dx(3));
  // Break and Cancel share one place; exactly one of them is shown.
  buttons->Add(m_Break, 0, wxALIGN_CENTER_VERTICAL);
  // A sizer gives a hidden window no space, so whichever button is shown takes the same spot.
  buttons->Add(m_Cancel, 0, wxALIGN_CENTER_VERTICAL);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(fields, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, dx(10));
  top->Add(m_Status, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, dx(10));
  top->Add(buttons, 0, wxEXPAND | wxALL, dx(10));
  // The dialog now owns top and the sizers nested in it.
  SetSizer(top);
}

// Needs the controls and the sizer from LayoutControls, since it ends by fitting the window to the
// new texts.
void CKorvelDlg::SetControlTexts() {
  // SetLabelText shows an ampersand as it is, while SetLabel on the buttons takes it as the access
  // key mark.
  m_RecordLabel->SetLabelText(ToWx(Message(MSG_RECORD_LABEL)));
  m_FolderLabel->SetLabelText(ToWx(Message(MSG_FOLDER_LABEL)));
  m_RecordBrowse->SetLabel(ToWx(Message(MSG_BROWSE)));
  m_FolderBrowse->SetLabel(ToWx(Message(MSG_BROWSE)));
  m_Ok->SetLabel(ToWx(Message(MSG_OK)));
  m_Cancel->SetLabel(ToWx(Message(MSG_CANCEL)));
  m_Break->SetLabel(ToWx(Message(MSG_BREAK)));
  m_WriteViews->SetLabel(ToWx(Message(MSG_WRITE_VIEWS)));
  m_WriteViews->SetMinSize(m_WriteViews->GetBestSize());

  // Sizes follow the texts of the chosen language so nothing is clipped.
  const auto dx = [this](int units) { return ConvertDialogToPixels(wxSize(units, 0)).x; };
  for (wxButton* browse : {m_RecordBrowse, m_FolderBrowse}) {
    browse->SetMinSize(wxSize(std::max(dx(31), browse->GetBestSize().x), -1));
  }
  // The largest width and height among the three become the size of all, so swapping Break and
  // Cancel moves nothing. The -1 height gives way to the first real one.
  wxSize commandSize(dx(50), -1);
  for (wxButton* button : {m_Ok, m_Break, m_Cancel}) {
    commandSize.x = std::max(commandSize.x, button->GetBestSize().x);
    commandSize.y = std::max(commandSize.y, button->GetBestSize().y);
  }
  for (wxButton* button : {m_Ok, m_Break, m_Cancel}) button->SetMinSize(commandSize);

  int statusWidth = dx(319);
  // Relies on the status messages having consecutive identifiers from MSG_WAITING to
  // MSG_USER_CONVERTING; one outside that range is not measured and could be cut off.
  for (int id = MSG_WAITING; id <= MSG_USER_CONVERTING; ++id) {
    statusWidth = std::max(statusWidth, m_Status->GetTextExtent(ToWx(Message(id))).x + dx(4));
  }
  // A capital and a descender together give the full height of a line, even while the status is
  // empty.
  m_Status->SetMinSize(wxSize(statusWidth, m_Status->GetTextExtent("Ag").y + dx(2)));

  // Comes after every minimum size is set, as it fits the window to them; centring then uses the
  // final size.
  GetSizer()->SetSizeHints(this);
  Centre();
}
