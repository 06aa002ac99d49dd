/*
 * Queues the start of a job, because a modal dialog blocks its caller until something inside its
 * loop acts.
 */
#include "gui/support/JobSteps.h"

#include "gui/support/Scheduler.h"

namespace gui_test {

void StartWhenShown(TestKorvelDlg& dialog, const std::string& recordFile,
                    const std::string& saveFolder) {
  // The strings are copied since the task runs after this call returns; the dialog is held by
  // reference and must still exist then.
  When([&dialog] { return dialog.IsShown(); },
       [&dialog, recordFile, saveFolder] {
         dialog.SetFields(recordFile, saveFolder);
         dialog.Click(wxID_OK);
       },
       "the main dialog");
}

}  // namespace gui_test
