// The message boxes a job shows: a catalogue text, the program's name as the
// caption, and the icon and buttons of the box's kind. The one place where
// the job's kinds and answers meet the toolkit's.
#pragma once

#include <string>

#include "engine/JobTypes.h"

class wxWindow;

// wx style bits for a box of that kind.
long MessageBoxStyle(MessageKind kind);
// The answer for what the box returned; closing the Yes/No box without
// choosing counts as No.
MessageAnswer MessageBoxAnswer(int wxAnswer, MessageKind kind);
// Shows the box modally on the GUI thread and returns the answer.
MessageAnswer ShowJobMessageBox(wxWindow* parent, const std::u16string& text, MessageKind kind);
