/*
 * Offers the names in kLanguageList order, so the index the dialog returns also finds the
 * language's code.
 */
#include "ui/SelectLanguage.h"

#include <iterator>

#include "ui/LangSelDlg.h"

std::unique_ptr<CLangHolder> SelectLanguage(int& chosen) {
  chosen = 0;
  auto holder = std::make_unique<CLangHolder>();

  CLangSelDlg dialog;
  for (const LanguageEntry& entry : kLanguageList) dialog.m_saLang.emplace_back(entry.name);
  int selected = -1;
  dialog.m_pnSel = &selected;

  // An index outside the list (nothing selected) chooses nothing.
  if (dialog.ShowModal() == wxID_OK && selected >= 0 &&
      selected < static_cast<int>(std::size(kLanguageList))) {
    holder->m_pLang = CreateLanguage(kLanguageList[selected].code);
    // A language that could not be created leaves chosen at 0, and the holder is returned without
    // one.
    chosen = holder->m_pLang != nullptr ? 1 : 0;
  }
  return holder;
}
