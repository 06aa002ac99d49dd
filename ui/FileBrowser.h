// Opens a folder in the desktop's file browser.
#pragma once

#include <string>

// Starts program (the system's file browser unless a test names another:
// xdg-open, or explorer.exe on Windows) with the folder as its one argument:
// no shell, nothing waited for, the outcome ignored.
void OpenInFileBrowser(const std::string& folder, const std::string& program = {});
