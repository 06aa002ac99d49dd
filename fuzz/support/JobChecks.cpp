/*
 * Judges a job by the strings its double recorded, aborting at the first broken rule. CheckEvents
 * looks at the events one by one and also suits a scan alone, since it does not demand an end
 * event; CheckJobEnd runs it first, then compares the box counts with the result.
 */
#include "support/JobChecks.h"

#include <string>

#include "support/FuzzCheck.h"

namespace fuzzing {

namespace {

// The number after an event's first word ("progress 30" gives 30).
int NumberOf(const std::string& event) { return std::stoi(event.substr(event.find(' ') + 1)); }

bool StartsWith(const std::string& event, const char* prefix) {
  return event.rfind(prefix, 0) == 0;
}

}  // namespace

void CheckEvents(const ScriptedJob& job) {
  for (size_t i = 0; i < job.events.size(); ++i) {
    const std::string& event = job.events[i];
    if (StartsWith(event, "status ")) {
      FUZZ_CHECK(NumberOf(event) != 0);
    } else if (StartsWith(event, "progress ")) {
      const int pos = NumberOf(event);
      FUZZ_CHECK(pos >= 0 && pos <= 100);
    } else if (event == "box question") {
      // Matched before the general box case, because this event has no number and std::stoi would
      // throw on it.
      continue;
    } else if (StartsWith(event, "box ")) {
      FUZZ_CHECK(NumberOf(event) != 0);
      FUZZ_CHECK(event.ends_with(" error") || event.ends_with(" info"));
    } else {
      // An event of no known kind fails here too, and so does a second end event.
      FUZZ_CHECK(StartsWith(event, "done ") && i + 1 == job.events.size());
    }
  }
}

void CheckJobEnd(const ScriptedJob& job, JobResult result) {
  CheckEvents(job);
  // Comparing the whole list checks both that there is exactly one end event and that it carries
  // this result.
  FUZZ_CHECK(job.Only("done ") ==
             std::vector<std::string>{"done " + std::to_string(static_cast<int>(result))});
  FUZZ_CHECK(result == JobResult::Completed || result == JobResult::Failed);  // nothing stops it
  FUZZ_CHECK(job.BoxIds(MessageKind::CountQuestion).size() <= 1);
  const size_t errors = job.BoxIds(MessageKind::Error).size();
  const size_t infos = job.BoxIds(MessageKind::Completion).size();
  if (result == JobResult::Completed) {
    FUZZ_CHECK(errors == 0 && infos == 1);
  } else {
    FUZZ_CHECK(errors == 1 && infos == 0);
  }
}

}  // namespace fuzzing
