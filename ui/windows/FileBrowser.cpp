// Explorer, started on the folder quoted as one argument; the page through
// its file type's own program.
#include "ui/FileBrowser.h"

// <windows.h> must come before the other system headers.
#include <windows.h>

#include <shellapi.h>

#include "platform/CommandLineArgument.h"
#include "platform/Utf.h"

namespace {

const wchar_t* Wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

}  // namespace

void OpenInFileBrowser(const std::string& folder, const std::string& program) {
  // Explorer reads an unquoted comma as the end of a switch.
  const std::u16string argument = platform::QuotedArgument(platform::FromUtf8(folder));
  const std::u16string wideProgram = platform::FromUtf8(program.empty() ? "explorer.exe" : program);
  ShellExecuteW(nullptr, L"open", Wide(wideProgram), Wide(argument), nullptr, SW_SHOWNORMAL);
}

void OpenPageElseFolder(const std::string& page, const std::string& folder,
                        const std::string& program) {
  const std::u16string widePage = platform::FromUtf8(page);
  const HINSTANCE opened =
      ShellExecuteW(nullptr, L"open", Wide(widePage), nullptr, nullptr, SW_SHOWNORMAL);
  // 32 or less is the system's error: no program takes the page.
  if (reinterpret_cast<INT_PTR>(opened) <= 32) OpenInFileBrowser(folder, program);
}
