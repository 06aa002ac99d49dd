/*
 * Keeps a transcript of one job while playing its host. Run puts the fields in place, arms the job
 * and calls ConvertThread directly, and the job's calls back into this host pass through Record,
 * which stores each event's text and may stop the job. Only and BoxIds search those same texts, so
 * their wording is a format both sides must share.
 */
#include "support/ScriptedJob.h"

#include <memory>
#include <optional>

#include "platform/Environment.h"

namespace testing_support {

namespace {

// How the events name the three kinds of box.
const char* KindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::Error: return "error";
    case MessageKind::CountQuestion: return "question";
    case MessageKind::Completion: break;
  }
  return "info";
}

}  // namespace

// m_Job is declared last in the class, so the lists and hooks its callbacks use are built before
// it and destroyed after it.
ScriptedJob::ScriptedJob(int language) : m_Job(*this) {
  m_Job.SetLanguage(std::make_unique<CLangHolder>(CreateLanguage(language)));
  // The suites run again serially with KORVEL_WRITERS=0, as a user may.
  if (const std::optional<int> writers = platform::PhotoWritersSetting()) {
    options.SetWriters(*writers);
  }
}

JobResult ScriptedJob::Run(const std::u16string& record, const std::u16string& folder) {
  return Run(std::vector<std::u16string>{record}, folder);
}

JobResult ScriptedJob::Run(const std::vector<std::u16string>& records,
                           const std::u16string& folder) {
  // stopAt, stopWhen, onEvent, answer and lastQuestion are not cleared here and carry over into
  // the next run.
  Reset();
  recordFiles = records;
  saveFolder = folder;
  m_Job.SetOptions(options);
  m_Job.Arm();
  const JobResult result = CKorvelJob::ConvertThread(m_Job);
  m_Job.Stop();
  return result;
}

void ScriptedJob::Reset() {
  events.clear();
  messages.clear();
  progress = 0;
}

void ScriptedJob::Record(std::string event) {
  events.push_back(std::move(event));
  const std::string& recorded = events.back();
  if ((!stopAt.empty() && recorded == stopAt) || (stopWhen && stopWhen(recorded))) m_Job.Stop();
  // The hook's argument refers to the element just stored, so a hook must not use it after adding
  // to or clearing events.
  if (onEvent) onEvent(recorded);
}

void ScriptedJob::SetStatus(int id) { Record("status " + std::to_string(id)); }

void ScriptedJob::SetProgressPos(int pos) {
  progress = pos;
  Record("progress " + std::to_string(pos));
}

MessageAnswer ScriptedJob::Show(const JobMessage& message) {
  messages.push_back(message);
  if (message.kind == MessageKind::CountQuestion) {
    lastQuestion = message.text;
    Record("box question");
    return answer;
  }
  Record("box " + std::to_string(message.id) + " " + KindName(message.kind));
  return MessageAnswer::Ok;
}

void ScriptedJob::PostConvertDone(JobResult result) {
  Record("done " + std::to_string(static_cast<int>(result)));
}

std::vector<std::string> ScriptedJob::Only(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const std::string& event : events) {
    if (event.rfind(prefix, 0) == 0) found.push_back(event);
  }
  return found;
}

std::vector<int> ScriptedJob::BoxIds(MessageKind kind) const {
  if (kind == MessageKind::CountQuestion) return std::vector<int>(Only("box question").size(), 0);
  const std::string suffix = std::string(" ") + KindName(kind);
  std::vector<int> ids;
  for (const std::string& event : Only("box ")) {
    // "box 13 error" leaves "13 error" for stoi, which stops at the space and gives 13; "box
    // question" matches neither suffix left here, so stoi never meets it.
    if (event.size() > suffix.size() && event.ends_with(suffix))
      ids.push_back(std::stoi(event.substr(4)));
  }
  return ids;
}

}  // namespace testing_support
