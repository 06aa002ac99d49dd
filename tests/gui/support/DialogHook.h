// wxTEST_DIALOG with this project's hook: include this header instead of
// wx/testing.h. The main dialog under test runs for real; every other modal
// dialog is answered by the next expectation; failures are test failures,
// and an unexpected dialog is cancelled so that no test hangs on it.
#pragma once

#include <gtest/gtest.h>

#define wxTEST_DIALOG_HOOK_CLASS gui_test::KorvelTestHook
#include <wx/testing.h>

namespace gui_test {

// An expectation returns this to let its dialog run for real, after it has
// arranged (with When) how the dialog will end.
inline constexpr int kShowForReal = -31999;

class KorvelTestHook : public wxTestingModalHook {
 public:
  KorvelTestHook(const char* file, int line, const char* func)
      : wxTestingModalHook(file, line, func), file_(file), line_(line) {}

 protected:
  int Enter(wxDialog* dialog) override;
  void ReportFailure(const wxString& message) override;

 private:
  const char* file_;
  int line_;
};

}  // namespace gui_test
