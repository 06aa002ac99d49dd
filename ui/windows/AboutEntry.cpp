// The about entry at the end of the system menu, behind a separator. The
// toolkit turns the system command into a menu event with the entry's
// identifier, which the dialog already handles.
#include "ui/AboutEntry.h"

#include <wx/menu.h>

#include "ui/KorvelDlg.h"
#include "ui/UiIds.h"
#include "ui/WxText.h"

void OfferAboutEntry(CKorvelDlg& dialog) {
  wxMenu* menu = dialog.MSWGetSystemMenu();
  if (menu == nullptr) return;
  const std::u16string text = dialog.Message(MSG_ABOUT_MENU);
  if (text.empty()) return;
  menu->AppendSeparator();
  menu->Append(IDM_ABOUTBOX, ToWx(text));
}
