// GTK takes its texts from gettext, which reads LC_MESSAGES; wxGTK leaves
// every category at "C", so the buttons would stay English.
#include "ui/ToolkitLanguage.h"

#include <clocale>

void FollowDesktopLanguage() { std::setlocale(LC_MESSAGES, ""); }
