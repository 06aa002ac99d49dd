/*
 * Merges handed-over paths into the record field's text and raises the program's windows, changing
 * nothing when the dialog takes no drops.
 */
#include "ui/HandedOverFiles.h"

#include <wx/toplevel.h>
#include <wx/utils.h>

#include "ui/KorvelDlg.h"
#include "ui/RecordFileList.h"
#include "ui/WxText.h"

std::u16string WithRecordFilesAdded(const std::u16string& fieldText,
                                    const std::vector<std::u16string>& paths) {
  std::vector<std::u16string> all;
  for (std::u16string& path : SplitRecordFileText(fieldText)) {
    if (!path.empty()) all.push_back(std::move(path));
  }
  // New paths go last and duplicates are kept: a field naming A, handed B and A, joins A, B, A.
  all.insert(all.end(), paths.begin(), paths.end());
  return all.empty() ? std::u16string() : JoinRecordFileTexts(all);
}

bool TakeHandedOverRecordFiles(wxWindow& mainDialog, const std::vector<wxString>& paths) {
  auto* dialog = dynamic_cast<CKorvelDlg*>(&mainDialog);
  // Any other window type is refused silently, without the beep.
  if (dialog == nullptr) return false;
  if (!dialog->TakesDrops()) {
    wxBell();
    return false;
  }
  std::vector<std::u16string> added;
  added.reserve(paths.size());
  for (const wxString& path : paths) added.push_back(FromWx(path));
  // SetRecordFileText replaces the whole field, so the current text is read back and merged first.
  dialog->SetRecordFileText(ToWx(WithRecordFilesAdded(FromWx(dialog->RecordFileText()), added)));
  // The main dialog, or the language dialog before it, and any box above.
  for (wxWindow* window : wxTopLevelWindows) {
    auto* shown = dynamic_cast<wxTopLevelWindow*>(window);
    if (shown == nullptr || !shown->IsShown()) continue;
    if (shown->IsIconized()) shown->Iconize(false);
    shown->Raise();
  }
  return true;
}
