// What a test expects of each modal dialog the program shows, and how it
// answers: one expectation per dialog, in the order the dialogs appear.
#pragma once

#include <functional>
#include <string>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "gui/support/DialogHook.h"
#include "gui/support/Scheduler.h"
#include "ui/AboutDlg.h"
#include "ui/LangSelDlg.h"

namespace gui_test {

// The language dialog: checks its fixed contents, selects the entry at
// index and closes with answer.
class ExpectLanguage : public wxExpectModalBase<CLangSelDlg, ExpectLanguage> {
 public:
  explicit ExpectLanguage(int index, int answer = wxID_OK) : index_(index), answer_(answer) {}

 protected:
  int OnInvoked(CLangSelDlg* dialog) const override;

 private:
  int index_;
  int answer_;
};

// A job's message box: its text, caption, buttons and icon; whileShown runs
// before the answer is given, as the operator could act meanwhile.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
 public:
  ExpectMessage(std::u16string text, long style, int answer = wxID_OK,
                std::function<void()> whileShown = {})
      : text_(std::move(text)),
        style_(style),
        answer_(answer),
        whileShown_(std::move(whileShown)) {}

 protected:
  int OnInvoked(wxMessageDialog* box) const override;

 private:
  std::u16string text_;
  long style_;
  int answer_;
  std::function<void()> whileShown_;
};

// The record file chooser: checks how it was set up and closes it with
// answer (the native chooser reports no path it was not shown for).
class ExpectFileDialog : public wxExpectModalBase<wxFileDialog, ExpectFileDialog> {
 public:
  explicit ExpectFileDialog(int answer) : answer_(answer) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override;

 private:
  int answer_;
};

// The folder browser: checks its title and closes it with answer.
class ExpectDirDialog : public wxExpectModalBase<wxDirDialog, ExpectDirDialog> {
 public:
  ExpectDirDialog(const wxString& title, int answer) : title_(title), answer_(answer) {}

 protected:
  int OnInvoked(wxDirDialog* dialog) const override;

 private:
  wxString title_;
  int answer_;
};

// The about box: checks its contents and closes it with OK.
class ExpectAbout : public wxExpectModalBase<CAboutDlg, ExpectAbout> {
 protected:
  int OnInvoked(CAboutDlg* dialog) const override;
};

// Lets a dialog of type T run for real; whileShown runs inside its modal
// loop once it is on screen and must see to it that it ends.
template <class T>
class ShowForReal : public wxExpectModalBase<T, ShowForReal<T>> {
 public:
  explicit ShowForReal(std::function<void(T*)> whileShown) : whileShown_(std::move(whileShown)) {}

 protected:
  int OnInvoked(T* dialog) const override {
    When([dialog] { return dialog->IsShown(); }, [dialog, fn = whileShown_] { fn(dialog); },
         "a dialog shown for real");
    return kShowForReal;
  }

 private:
  std::function<void(T*)> whileShown_;
};

}  // namespace gui_test
