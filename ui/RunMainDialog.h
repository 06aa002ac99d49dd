// Runs the main dialog, for the application object. Kept apart from
// KorvelDlg.h: on Windows the application's header brings in <windows.h>,
// whose macros (MB_OK, LANG_JAPANESE, ...) clash with the engine's names.
#pragma once

#include <functional>

class wxString;
class wxWindow;

// Runs the main dialog modally, recordFile (when not empty) in its record
// field; setTopWindow is told the dialog while it runs and null after it
// has ended.
void RunMainDialog(const std::function<void(wxWindow*)>& setTopWindow, const wxString& recordFile);
