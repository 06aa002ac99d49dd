// The program icon, drawn for this project, in every size it ships.
#pragma once

#include <wx/iconbndl.h>

// Built on first use from the PNG images compiled into the program;
// GUI thread only.
const wxIconBundle& ProgramIcon();
