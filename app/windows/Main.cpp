// korvel's entry on Windows: the toolkit's own WinMain. A windowed program
// has no terminal there, so the application answers its command line.
#include <wx/app.h>

wxIMPLEMENT_WXWIN_MAIN
