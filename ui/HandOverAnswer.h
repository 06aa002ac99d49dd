// What the running copy answers a later start that hands it record files.
#pragma once

#include <functional>
#include <vector>

class wxString;

struct HandOverAnswer {
  enum class Outcome { NotReached, Taken, RefusedDuringJob };
  Outcome outcome = Outcome::NotReached;
  int language = -1;  // RefusedDuringJob: the running job's language (LANG_*)
};

// The running copy's answer, given at once on the listener's own thread:
// while a job runs the files are refused with the job's language, since a
// record field that is locked cannot take them; otherwise they are taken,
// and post hands them on to the GUI thread.
HandOverAnswer AnswerHandOver(const std::vector<wxString>& paths,
                              const std::function<void(const std::vector<wxString>&)>& post);

// The one box a later start shows when its files were refused: caption
// korvel, the text in the running copy's language.
void ShowFilesNotTaken(int language);

// The exit status of a start whose files were refused.
inline constexpr int kExitFilesNotTaken = 1;
