#include "ui/PathPickers.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include "ui/RecordFileList.h"
#include "ui/SystemOpenDialog.h"
#include "ui/WxText.h"

namespace {

// Two entries, both *.TXT, the same in every language.
constexpr FileFilter kRecordFileKinds[] = {{"Log Files (TIMExxxx.TXT)", "*.TXT"},
                                           {"User Files (USERxxxx.TXT)", "*.TXT"}};

std::vector<std::u16string> ChooseWithToolkitDialog() {
  wxString wildcard;
  for (const FileFilter& kind : kRecordFileKinds) {
    if (!wildcard.empty()) wildcard += '|';
    wildcard << kind.label << '|' << kind.pattern;
  }
  // No title: the dialog keeps whatever the system gives it, never an English
  // prompt of the toolkit's under a Japanese main dialog. No parent of its
  // own and no initial file name or folder.
  wxFileDialog dialog(nullptr, wxString(), wxString(), wxString(), wildcard,
                      wxFD_OPEN | wxFD_MULTIPLE);
  dialog.SetFilterIndex(0);
  std::vector<std::u16string> paths;
  if (dialog.ShowModal() != wxID_OK) return paths;
  wxArrayString chosen;
  dialog.GetPaths(chosen);
  for (const wxString& path : chosen) paths.push_back(FromWx(path));
  return paths;
}

}  // namespace

std::optional<wxString> PickRecordFile() {
  // Several files of one kind make one job.
  std::optional<std::vector<std::u16string>> chosen = ShowSystemOpenDialog(kRecordFileKinds);
  std::vector<std::u16string> paths;
  for (std::u16string& path : chosen ? *chosen : ChooseWithToolkitDialog()) {
    if (!path.empty()) paths.push_back(std::move(path));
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
