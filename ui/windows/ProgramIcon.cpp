// The program icon is icon resource 128 of the executable, every image of it.
#include "ui/ProgramIcon.h"

#include <windows.h>

const wxIconBundle& ProgramIcon() {
  static const wxIconBundle bundle("#128", GetModuleHandleW(nullptr));
  return bundle;
}
