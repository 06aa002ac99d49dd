// Windows draws its own buttons and choosers in the system's language.
#include "ui/ToolkitLanguage.h"

void FollowDesktopLanguage() {}
