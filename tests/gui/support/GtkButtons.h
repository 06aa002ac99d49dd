// The buttons of a message box as GTK itself draws them: the texts wx asks
// for are stock names ("gtk-yes") in every locale, so only the labels
// inside the real GtkButtons show what the user reads.
#pragma once

#include <string>
#include <vector>

namespace gui_test {

// The label texts inside the buttons of the message box shown on screen,
// in the order GTK holds them; empty while none is shown.
std::vector<std::string> ShownMessageBoxButtons();
// Answers the message box shown on screen as its button of that GTK
// response would; false when none is shown.
bool AnswerShownMessageBox(int gtkResponse);

inline constexpr int kGtkResponseYes = -8;

}  // namespace gui_test
