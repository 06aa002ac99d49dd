// Explorer, started on the folder as given: no added quotes, result ignored.
#include "ui/FileBrowser.h"

// <windows.h> must come before the other system headers.
#include <windows.h>

#include <shellapi.h>

#include "platform/Utf.h"

void OpenInFileBrowser(const std::string& folder, const std::string& program) {
  const std::u16string wideFolder = platform::FromUtf8(folder);
  const std::u16string wideProgram = platform::FromUtf8(program.empty() ? "explorer.exe" : program);
  ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t*>(wideProgram.c_str()),
                reinterpret_cast<const wchar_t*>(wideFolder.c_str()), nullptr, SW_SHOWNORMAL);
}
