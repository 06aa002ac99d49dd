// The two choosers behind the browse buttons.
#pragma once

#include <optional>

#include <wx/string.h>

class wxWindow;

// A file-open dialog offering the record file kinds; the chosen file's full
// path, or nothing when cancelled.
std::optional<wxString> PickRecordFile();
// The folder browser with its title, opening on openOn; the chosen folder,
// or nothing when cancelled.
std::optional<wxString> PickSaveFolder(wxWindow* parent, const wxString& title,
                                       const wxString& openOn);
