/*
 * Turns a job's message kind into a modal box and the button pressed back into the job's answer;
 * both mappings take the same kind, so buttons and answers agree.
 */
#include "ui/JobMessageBox.h"

#include <wx/msgdlg.h>

#include "ui/AppIdentity.h"
#include "ui/WxText.h"

long MessageBoxStyle(MessageKind kind) {
  switch (kind) {
    case MessageKind::Error: return wxOK | wxICON_ERROR | wxCENTRE;
    case MessageKind::CountQuestion: return wxYES_NO | wxICON_WARNING | wxCENTRE;
    case MessageKind::Completion: break;
  }
  return wxOK | wxICON_INFORMATION | wxCENTRE;
}

MessageAnswer MessageBoxAnswer(int wxAnswer, MessageKind kind) {
  // With only an OK button, however the box ends counts as Ok.
  if (kind != MessageKind::CountQuestion) return MessageAnswer::Ok;
  return wxAnswer == wxID_YES ? MessageAnswer::Yes : MessageAnswer::No;
}

MessageAnswer ShowJobMessageBox(wxWindow* parent, const std::u16string& text, MessageKind kind) {
  wxMessageDialog box(parent, ToWx(text), kAppName, MessageBoxStyle(kind));
  return MessageBoxAnswer(box.ShowModal(), kind);
}
