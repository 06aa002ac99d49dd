/*
 * Builds the whole about box in its constructor: the icon beside the two texts, the OK button
 * below. Distances are given in dialog units and converted to pixels, so the layout grows with the
 * dialog's font.
 */
#include "ui/AboutDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "ui/AppIdentity.h"
#include "ui/ProgramIcon.h"

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
  SetIcons(ProgramIcon());
  const wxSize iconSize = ConvertDialogToPixels(wxSize(20, 20));
  // Picks one of two icon sizes from the converted width: 30 pixels gives 32, 50 gives 48.
  const int iconPixels = iconSize.x >= 48 ? 48 : 32;
  auto* icon = new wxStaticBitmap(this, wxID_ANY, ProgramIcon().GetIcon(iconPixels));
  auto* version = new wxStaticText(this, wxID_ANY, wxString());
  version->SetLabelText(kAboutVersion);  // shown as is, no mnemonic
  auto* maker = new wxStaticText(this, wxID_ANY, kMakerNotice);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();

  auto* texts = new wxBoxSizer(wxVERTICAL);
  texts->Add(version, 0, wxBOTTOM, ConvertDialogToPixels(wxSize(0, 4)).y);
  texts->Add(maker);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(icon, 0, wxALIGN_TOP | wxRIGHT, ConvertDialogToPixels(wxSize(9, 0)).x);
  row->Add(texts, 1, wxALIGN_CENTER_VERTICAL);

  const int margin = ConvertDialogToPixels(wxSize(7, 7)).x;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(row, 0, wxALL | wxEXPAND, margin);
  top->Add(ok, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, margin);
  // Fitting sets the dialog's final size, so it must come before centring, which computes the
  // position from that size.
  SetSizerAndFit(top);
  CentreOnParent();
}
