// Steps that many GUI tests share: starting a job once the dialog shows,
// the message box kinds, and text in UTF-8 for comparisons.
#pragma once

#include <string>

#include <wx/msgdlg.h>
#include <wx/string.h>

#include "gui/support/TestKorvelDlg.h"

namespace gui_test {

inline constexpr long kErrorBox = wxOK | wxICON_ERROR;
inline constexpr long kInformationBox = wxOK | wxICON_INFORMATION;
inline constexpr long kQuestionBox = wxYES_NO | wxICON_WARNING;

inline std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

// Fills the fields and presses OK once the dialog is shown.
void StartWhenShown(TestKorvelDlg& dialog, const std::string& recordFile,
                    const std::string& saveFolder);

}  // namespace gui_test
