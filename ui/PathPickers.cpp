#include "ui/PathPickers.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include "engine/RecordFileList.h"
#include "ui/WxText.h"

namespace {
// Two entries, both *.TXT, the same in every language.
constexpr const char* kRecordFileFilter =
    "Log Files (TIMExxxx.TXT)|*.TXT|User Files (USERxxxx.TXT)|*.TXT";
}  // namespace

std::optional<wxString> PickRecordFile() {
  // No parent of its own and no initial file name or folder.
  // Several files of one kind make one job.
  wxFileDialog dialog(nullptr, wxFileSelectorPromptStr, wxString(), wxString(), kRecordFileFilter,
                      wxFD_OPEN | wxFD_MULTIPLE);
  dialog.SetFilterIndex(0);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  wxArrayString chosen;
  dialog.GetPaths(chosen);
  std::vector<std::u16string> paths;
  for (const wxString& path : chosen) {
    if (!path.empty()) paths.push_back(FromWx(path));
  }
  if (paths.empty()) return std::nullopt;
  return ToWx(JoinRecordFileTexts(paths));
}

std::optional<wxString> PickSaveFolder(wxWindow* parent, const wxString& title,
                                       const wxString& openOn) {
  // The default style lets the operator make a new folder from the browser.
  wxDirDialog dialog(parent, title, openOn, wxDD_DEFAULT_STYLE);
  if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty()) return std::nullopt;
  return dialog.GetPath();
}
