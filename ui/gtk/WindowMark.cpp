/*
 * Stores the number 1 in the data pointer itself as the mark; unmarking stores null, which GObject
 * treats as removal, so a window never marked and one unmarked both read 0.
 */
#include "ui/WindowMark.h"

#include <glib-object.h>

#include <wx/window.h>

// On GTK the native widget is a GObject, which carries named data.
void MarkWindow(wxWindow& window, const char* name) {
  if (window.GetHandle() != nullptr) {
    g_object_set_data(G_OBJECT(window.GetHandle()), name, reinterpret_cast<void*>(1L));
  }
}

void UnmarkWindow(wxWindow& window, const char* name) {
  if (window.GetHandle() != nullptr) g_object_set_data(G_OBJECT(window.GetHandle()), name, nullptr);
}

long WindowMarkValue(wxWindow& window, const char* name) {
  if (window.GetHandle() == nullptr) return 0;
  return reinterpret_cast<long>(g_object_get_data(G_OBJECT(window.GetHandle()), name));
}
