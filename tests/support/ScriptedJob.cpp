/*
 * Runs a conversion job by calling ConvertThread directly and turns what the job shows its user
 * into lines of text. The overrides format an event and pass it to Record, which stores it,
 * applies the stop conditions and then calls the hook. Message texts are looked up in the job's
 * own language and stored as numbers. Only and BoxIds search the stored lines afterwards, so the
 * wording written here and the wording they match must change together.
 */
#include "support/ScriptedJob.h"

#include <memory>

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

ScriptedJob::ScriptedJob(int language) {
  m_pLang = std::make_unique<CLangHolder>(CreateLanguage(language));
}

int ScriptedJob::Run(const std::u16string& record, const std::u16string& folder) {
  Reset();
  recordFile = record;
  saveFolder = folder;
  // Set before the job starts, because Record may clear it as early as the first event.
  m_bRunning = 1;
  const int result = ConvertThread(*this);
  FreeIndex();  // as the dialog does when the job's end arrives
  m_bRunning = 0;
  return result;
}

void ScriptedJob::Reset() {
  events.clear();
  progress = 0;
}

int ScriptedJob::IdOf(const std::u16string& text) const {
  for (int id = 1; id <= kMessageCount; ++id) {
    if (Message(id) == text) return id;
  }
  // The texts numbered apart, such as the refusal of mixed kinds.
  for (int id = kFirstViewMessage; id < kFirstViewMessage + kViewMessageCount; ++id) {
    if (Message(id) == text) return id;
  }
  return 0;
}

void ScriptedJob::Record(std::string event) {
  events.push_back(std::move(event));
  // The parameter has been moved from, so the checks and the hook use the stored string.
  const std::string& recorded = events.back();
  if ((!stopAt.empty() && recorded == stopAt) || (stopWhen && stopWhen(recorded))) m_bRunning = 0;
  if (onEvent) onEvent(recorded);
}

void ScriptedJob::SetStatusText(const std::u16string& text) {
  Record("status " + std::to_string(IdOf(text)));
}

void ScriptedJob::SetProgressPos(int pos) {
  // Stored before Record, so a hook that asks for the position gets the new one.
  progress = pos;
  Record("progress " + std::to_string(pos));
}

MessageAnswer ScriptedJob::ShowMessageBox(const std::u16string& text, MessageKind kind) {
  if (kind == MessageKind::CountQuestion) {
    lastQuestion = text;
    Record("box question");
    return answer;
  }
  Record("box " + std::to_string(IdOf(text)) + " " + KindName(kind));
  return MessageAnswer::Ok;
}

void ScriptedJob::PostConvertDone(int result) { Record("done " + std::to_string(result)); }

std::vector<std::string> ScriptedJob::Only(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const std::string& event : events) {
    if (event.rfind(prefix, 0) == 0) found.push_back(event);
  }
  return found;
}

std::vector<int> ScriptedJob::BoxIds(MessageKind kind) const {
  // A question event carries no number, so each one yields a 0: two questions give {0, 0}.
  if (kind == MessageKind::CountQuestion) return std::vector<int>(Only("box question").size(), 0);
  const std::string suffix = std::string(" ") + KindName(kind);
  std::vector<int> ids;
  for (const std::string& event : Only("box ")) {
    // For "box 13 error" the text from index 4 is "13 error", and stoi stops at the space and
    // gives 13.
    if (event.size() > suffix.size() && event.ends_with(suffix))
      ids.push_back(std::stoi(event.substr(4)));
  }
  return ids;
}

}  // namespace testing_support
