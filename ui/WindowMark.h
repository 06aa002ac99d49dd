// Data attached to a window's native widget under a name, standing in for a
// Windows window property.
#pragma once

class wxWindow;

void MarkWindow(wxWindow& window, const char* name);
void UnmarkWindow(wxWindow& window, const char* name);
// The value attached under name; 0 when there is none.
long WindowMarkValue(wxWindow& window, const char* name);
