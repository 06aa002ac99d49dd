// Record files handed over by a later start of the program, taken into the
// running main dialog.
#pragma once

#include <string>
#include <vector>

class wxString;
class wxWindow;

// The record field's text with paths added after the files it names.
std::u16string WithRecordFilesAdded(const std::u16string& fieldText,
                                    const std::vector<std::u16string>& paths);

// Adds paths to mainDialog's record field (also while the language is
// being chosen) and brings the program's windows to the front. While a job
// runs they are refused with a beep and nothing changes; false then.
bool TakeHandedOverRecordFiles(wxWindow& mainDialog, const std::vector<wxString>& paths);
