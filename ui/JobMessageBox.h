// The message boxes a job shows: a catalogue text, the program's name as the
// caption, and the icon and buttons its Windows type asked for.
#pragma once

#include <string>

class wxWindow;

// wx style bits for a combination of the MB_* values.
long MessageBoxStyle(unsigned type);
// IDOK, IDYES or IDNO for what the box returned; closing a Yes/No box
// without choosing counts as No.
int MessageBoxAnswer(int wxAnswer, unsigned type);
// Shows the box modally on the GUI thread and returns the answer.
int ShowJobMessageBox(wxWindow* parent, const std::u16string& text, unsigned type);
