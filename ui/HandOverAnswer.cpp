/*
 * Turns the running job's language into the answer for a later start, and words the refusal box
 * that start shows.
 */
#include "ui/HandOverAnswer.h"

#include <memory>

#include <wx/string.h>

#include "lang/LangHolder.h"
#include "ui/JobMessageBox.h"
#include "ui/RunningJob.h"

HandOverAnswer AnswerHandOver(const std::vector<wxString>& paths,
                              const std::function<void(const std::vector<wxString>&)>& post) {
  const int running = RunningJobLanguage();
  // Language 0 counts as a running job too; only a negative value lets the files through.
  if (running >= 0) return {HandOverAnswer::Outcome::RefusedDuringJob, running};
  post(paths);
  return {HandOverAnswer::Outcome::Taken};
}

void ShowFilesNotTaken(int language) {
  std::u16string text;
  if (const std::unique_ptr<CLangBase> lang = CreateLanguage(language)) {
    lang->GetString(text, MSG_FILES_NOT_TAKEN);
  }
  ShowJobMessageBox(nullptr, text, MessageKind::Error);
}
