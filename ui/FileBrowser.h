// Opens a folder in the desktop's file browser, or a page in its browser.
#pragma once

#include <string>

// Starts program (the system's file browser unless a test names another:
// xdg-open, or explorer.exe on Windows) with the folder as its one argument:
// no shell, nothing waited for, the outcome ignored.
void OpenInFileBrowser(const std::string& folder, const std::string& program = {});

// Opens page in the default browser; where it cannot be opened, opens folder
// as OpenInFileBrowser does, so the end of a job always shows something.
// On Windows the system refuses the page (ShellExecuteW gives 32 or less);
// on Linux xdg-open (or program) ends with an error within 5 seconds, and
// one still running then is taken to have opened it. The program never
// waits for the browser, and the toolkit shows no box of its own.
void OpenPageElseFolder(const std::string& page, const std::string& folder,
                        const std::string& program = {});
