// The mark is a window property of the dialog's own window.
#include "ui/WindowMark.h"

#include <string>

#include <windows.h>

#include <wx/window.h>

namespace {

std::wstring Wide(const char* name) {
  // The names are ASCII.
  return std::wstring(name, name + std::char_traits<char>::length(name));
}

}  // namespace

// The property's handle is just the number 1, not an object to free. It must not be zero, because
// GetPropW answers null for a missing name.
void MarkWindow(wxWindow& window, const char* name) {
  if (window.GetHWND() != nullptr) {
    SetPropW(static_cast<HWND>(window.GetHWND()), Wide(name).c_str(), reinterpret_cast<HANDLE>(1));
  }
}

void UnmarkWindow(wxWindow& window, const char* name) {
  if (window.GetHWND() != nullptr)
    RemovePropW(static_cast<HWND>(window.GetHWND()), Wide(name).c_str());
}

// Gives 1 for a marked window, and 0 when the mark is absent or there is no native window.
long WindowMarkValue(wxWindow& window, const char* name) {
  if (window.GetHWND() == nullptr) return 0;
  return static_cast<long>(
      reinterpret_cast<INT_PTR>(GetPropW(static_cast<HWND>(window.GetHWND()), Wide(name).c_str())));
}
