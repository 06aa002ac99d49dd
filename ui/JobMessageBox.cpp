#include "ui/JobMessageBox.h"

#include <wx/msgdlg.h>

#include "engine/JobTypes.h"
#include "ui/AppIdentity.h"
#include "ui/WxText.h"

namespace {
constexpr unsigned kButtonsMask = 0x0F;
constexpr unsigned kIconMask = 0xF0;
constexpr unsigned kIconQuestion = 0x20;
}  // namespace

long MessageBoxStyle(unsigned type) {
  long style = (type & kButtonsMask) == MB_YESNO ? wxYES_NO : wxOK;
  switch (type & kIconMask) {
    case MB_ICONERROR:
      style |= wxICON_ERROR;
      break;
    case kIconQuestion:
      style |= wxICON_QUESTION;
      break;
    case MB_ICONWARNING:
      style |= wxICON_WARNING;
      break;
    case MB_ICONINFORMATION:
      style |= wxICON_INFORMATION;
      break;
    default:
      break;
  }
  return style | wxCENTRE;
}

int MessageBoxAnswer(int wxAnswer, unsigned type) {
  if ((type & kButtonsMask) != MB_YESNO) return IDOK;
  return wxAnswer == wxID_YES ? IDYES : IDNO;
}

int ShowJobMessageBox(wxWindow* parent, const std::u16string& text, unsigned type) {
  wxMessageDialog box(parent, ToWx(text), kAppName, MessageBoxStyle(type));
  return MessageBoxAnswer(box.ShowModal(), type);
}
