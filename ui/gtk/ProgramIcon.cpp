/*
 * Decodes the embedded PNG images on the first call and shares the resulting bundle with later
 * ones.
 */
#include "ui/ProgramIcon.h"

#include <cstddef>

#include <wx/image.h>
#include <wx/mstream.h>

#include "ui/ProgramIconData.h"

const wxIconBundle& ProgramIcon() {
  static const wxIconBundle bundle = [] {
    // Images cannot be decoded before the handler is registered; wxImage then owns it.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
    wxIconBundle icons;
    for (size_t i = 0; i < kProgramIconImageCount; ++i) {
      wxMemoryInputStream png(kProgramIconImages[i].data, kProgramIconImages[i].size);
      wxImage image(png, wxBITMAP_TYPE_PNG);
      // An unreadable image is left out and the others still serve.
      if (!image.IsOk()) continue;
      wxIcon icon;
      icon.CopyFromBitmap(wxBitmap(image));
      icons.AddIcon(icon);
    }
    return icons;
  }();
  return bundle;
}
