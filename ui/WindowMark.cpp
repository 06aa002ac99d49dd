#include "ui/WindowMark.h"

#include <dlfcn.h>

#include <wx/window.h>

// The widget is a GObject. GLib is already loaded with the toolkit, so its
// two calls are looked up at run time instead of requiring its headers.
namespace {

using SetDataFn = void (*)(void* object, const char* key, void* data);
using GetDataFn = void* (*)(void* object, const char* key);

SetDataFn SetData() {
  static const auto fn = reinterpret_cast<SetDataFn>(dlsym(RTLD_DEFAULT, "g_object_set_data"));
  return fn;
}

GetDataFn GetData() {
  static const auto fn = reinterpret_cast<GetDataFn>(dlsym(RTLD_DEFAULT, "g_object_get_data"));
  return fn;
}

}  // namespace

void MarkWindow(wxWindow& window, const char* name) {
  if (SetData() != nullptr && window.GetHandle() != nullptr) {
    SetData()(window.GetHandle(), name, reinterpret_cast<void*>(1L));
  }
}

void UnmarkWindow(wxWindow& window, const char* name) {
  if (SetData() != nullptr && window.GetHandle() != nullptr) {
    SetData()(window.GetHandle(), name, nullptr);
  }
}

long WindowMarkValue(wxWindow& window, const char* name) {
  if (GetData() == nullptr || window.GetHandle() == nullptr) return 0;
  return reinterpret_cast<long>(GetData()(window.GetHandle(), name));
}
