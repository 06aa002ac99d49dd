// Opens a folder in the desktop's file browser.
#pragma once

#include <string>

// Starts program (xdg-open unless a test names another) with the folder as
// its one argument: no shell, nothing waited for, the outcome ignored.
void OpenInFileBrowser(const std::string& folder, const std::string& program = "xdg-open");
