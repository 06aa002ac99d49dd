// GTK gives a dialog no system menu, so the about entry lives in the
// context menu, built each time it opens.
#include "ui/AboutEntry.h"

#include <wx/menu.h>

#include "ui/KorvelDlg.h"

namespace {

void OnContextMenu(wxContextMenuEvent& event) {
  auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
  auto* dialog =
      dynamic_cast<CKorvelDlg*>(window != nullptr ? wxGetTopLevelParent(window) : nullptr);
  if (dialog == nullptr) return;
  if (std::unique_ptr<wxMenu> menu = dialog->CreateAboutMenu()) dialog->PopupMenu(menu.get());
}

}  // namespace

void OfferAboutEntry(CKorvelDlg& dialog) {
  // Unbind first: a second initialisation must not open two menus.
  dialog.Unbind(wxEVT_CONTEXT_MENU, &OnContextMenu);
  dialog.Bind(wxEVT_CONTEXT_MENU, &OnContextMenu);
}
