/*
 * Turns the job's result, folder and tally into one closing line, with the wording taken from
 * cli_help::Notes. EndOfJobLine picks the case and leaves the figures of a completed job to
 * CompletedLine.
 */
#include "cli/JobSummary.h"

#include "cli/HelpTexts.h"
#include "cli/ProgramName.h"
#include "platform/Utf.h"

namespace {

std::string CompletedLine(const CKorvelJob& job, const cli_help::NoteTexts& notes) {
  using cli_help::Fill;
  const JobTally& tally = job.Tally();
  const std::string folder = platform::ToUtf8(job.JobFolder());
  if (tally.userList) return Fill(notes.userSummary, {folder, std::to_string(tally.users)});
  // Only a job of several files can leave records out as repeats.
  const std::string repeats = job.RecordFileTexts().size() > 1
                                  ? Fill(notes.repeatsLeftOut, {std::to_string(tally.repeats)})
                                  : std::string();
  // repeats fills {5}; for a single file it adds nothing, and the pattern closes right after the
  // photo count.
  return Fill(notes.recordSummary,
              {folder, std::to_string(tally.months), std::to_string(tally.records),
               std::to_string(tally.photos), repeats});
}

}  // namespace

std::string EndOfJobLine(const CKorvelJob& job, JobResult result, bool japanese, bool terminal) {
  const cli_help::NoteTexts& notes = cli_help::Notes(japanese);
  std::string line;
  if (result == JobResult::Completed && terminal) {
    line = CompletedLine(job, notes);
  } else if (result == JobResult::Stopped) {
    line = job.JobFolder().empty()
               ? std::string(notes.stoppedEmpty)
               : cli_help::Fill(notes.stoppedIn, {platform::ToUtf8(job.JobFolder())});
  }
  // Prefix and line end are added only to a real line, so a result without one, such as a failure,
  // stays empty.
  return line.empty() ? line : kProgramPrefix + line + "\n";
}
