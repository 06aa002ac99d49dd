/*
 * Drives the real dialog by sending it the events a user would cause, and records what the worker
 * thread does to it. The overrides run the base class's behaviour, then note the change under
 * mutex_, and the getters hand the test copies taken under the same lock. Optional hooks and
 * control readings go through CallOnGuiThread while the worker waits, with the lock released.
 */
#include "gui/support/TestKorvelDlg.h"

#include <memory>

#include "lang/LangHolder.h"
#include "ui/GuiThreadCall.h"
#include "ui/WxText.h"

namespace gui_test {

// A language code without a catalogue gives an empty text.
std::u16string CatalogueText(int language, int id) {
  std::unique_ptr<CLangBase> lang(CreateLanguage(language));
  std::u16string text;
  if (lang) lang->GetString(text, id);
  return text;
}

// The handlers run before this returns. The id must belong to a control of this dialog, since the
// control is used unchecked.
void TestKorvelDlg::Click(int id) {
  wxWindow* control = FindWindow(id);
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(control);
  control->ProcessWindowEvent(click);
}

// SetValue sends no event of its own, so the handler learns of the change only from the one built
// here; its int is what IsChecked() reads.
void TestKorvelDlg::SetWriteViews(bool on) {
  wxCheckBox* box = WriteViewsBox();
  box->SetValue(on);
  wxCommandEvent click(wxEVT_CHECKBOX, IDC_WRITE_VIEWS);
  click.SetEventObject(box);
  click.SetInt(on ? 1 : 0);
  box->ProcessWindowEvent(click);
}

// Sent to the dialog with the record field as its source, as if the key had been pressed there.
void TestKorvelDlg::PressEscape() {
  wxKeyEvent key(wxEVT_CHAR_HOOK);
  key.m_keyCode = WXK_ESCAPE;
  key.SetEventObject(RecordField());
  ProcessWindowEvent(key);
}

void TestKorvelDlg::PressCloseBox() { Close(); }

void TestKorvelDlg::SetFields(const std::string& recordFile, const std::string& saveFolder) {
  RecordField()->SetValue(wxString::FromUTF8(recordFile));
  FolderField()->SetValue(wxString::FromUTF8(saveFolder));
}

// Idle takes more than no running job: fields and buttons are enabled, Cancel has replaced Break,
// and the bar is back at 0.
bool TestKorvelDlg::InIdleState() const {
  return !JobRunning() && RecordField()->IsEnabled() && FolderField()->IsEnabled() &&
         Button(IDC_RECORD_BROWSE)->IsEnabled() && Button(IDC_FOLDER_BROWSE)->IsEnabled() &&
         Button(wxID_OK)->IsEnabled() && Button(wxID_CANCEL)->IsShown() &&
         !Button(IDC_BREAK)->IsShown() && Progress()->GetValue() == 0;
}

std::vector<std::u16string> TestKorvelDlg::StatusTexts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return statusTexts_;
}

std::vector<JobResult> TestKorvelDlg::Results() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return results_;
}

std::vector<std::pair<std::string, std::string>> TestKorvelDlg::StatusShown() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return statusShown_;
}

std::vector<std::pair<int, int>> TestKorvelDlg::ProgressShown() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return progressShown_;
}

std::chrono::steady_clock::time_point TestKorvelDlg::LastUpdate() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastUpdate_;
}

void TestKorvelDlg::SetStatusText(const std::u16string& text) {
  CKorvelDlg::SetStatusText(text);
  {
    // The lock ends with this block. A GUI hook may call StatusTexts(), which takes the same
    // non-recursive mutex and would otherwise deadlock.
    std::lock_guard<std::mutex> lock(mutex_);
    statusTexts_.push_back(text);
    lastUpdate_ = std::chrono::steady_clock::now();
  }
  if (readBackControls) {
    // "(not served)" is recorded in place of the label if the GUI thread did not answer; it cannot
    // match a real status text.
    const std::string shown = CallOnGuiThread(
        *this, GuiCalls(), [this] { return StatusText(); }, std::string("(not served)"));
    std::lock_guard<std::mutex> lock(mutex_);
    statusShown_.emplace_back(std::string(ToWx(text).utf8_str()), shown);
  }
  if (onStatus) {
    CallOnGuiThread(
        *this, GuiCalls(),
        [this, &text] {
          onStatus(text);
          return true;
        },
        false);
  }
}

void TestKorvelDlg::SetProgressPos(int pos) {
  CKorvelDlg::SetProgressPos(pos);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    lastUpdate_ = std::chrono::steady_clock::now();
  }
  if (readBackControls) {
    // A reading of -1 means the GUI thread did not answer, as a gauge's value is not negative.
    const int shown = CallOnGuiThread(
        *this, GuiCalls(), [this] { return Progress()->GetValue(); }, -1);
    std::lock_guard<std::mutex> lock(mutex_);
    progressShown_.emplace_back(pos, shown);
  }
}

void TestKorvelDlg::PostConvertDone(JobResult result) {
  {
    // Recorded before the base class posts the result, so a test acting on the completion already
    // finds it in Results().
    std::lock_guard<std::mutex> lock(mutex_);
    results_.push_back(result);
  }
  CKorvelDlg::PostConvertDone(result);
}

// onPause runs even when the pause itself is skipped.
void TestKorvelDlg::WaitBeforeCompletion() {
  if (onPause) {
    CallOnGuiThread(
        *this, GuiCalls(),
        [this] {
          onPause();
          return true;
        },
        false);
  }
  if (keepCompletionPause) CKorvelDlg::WaitBeforeCompletion();
}

}  // namespace gui_test
