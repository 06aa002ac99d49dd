#include "support/ScriptedJob.h"

namespace testing_support {

ScriptedJob::ScriptedJob(int language) { m_pLang = new CLangHolder(CreateLanguage(language)); }

ScriptedJob::~ScriptedJob() { delete m_pLang; }

int ScriptedJob::Run(const std::u16string& record, const std::u16string& folder) {
  recordFile = record;
  saveFolder = folder;
  m_bRunning = 1;
  const int result = RunJob();
  FreeIndex();  // as the dialog does when the job's end arrives
  m_bRunning = 0;
  return result;
}

int ScriptedJob::IdOf(const std::u16string& text) const {
  for (int id = 1; id <= kMessageCount; ++id) {
    if (Message(id) == text) return id;
  }
  return 0;
}

void ScriptedJob::Record(std::string event) {
  events.push_back(event);
  if ((!stopAt.empty() && event == stopAt) || (stopWhen && stopWhen(event))) m_bRunning = 0;
}

void ScriptedJob::SetStatusText(const std::u16string& text) {
  Record("status " + std::to_string(IdOf(text)));
}

void ScriptedJob::SetProgressPos(int pos) {
  progress = pos;
  Record("progress " + std::to_string(pos));
}

int ScriptedJob::ShowMessageBox(const std::u16string& text, unsigned type) {
  if (type == (MB_ICONWARNING | MB_YESNO)) {
    lastQuestion = text;
    Record("box question");
    return answer;
  }
  const char* kind = type == MB_ICONERROR ? "error" : type == MB_ICONINFORMATION ? "info" : "other";
  Record("box " + std::to_string(IdOf(text)) + " " + kind);
  return IDOK;
}

void ScriptedJob::PostConvertDone(int result) { Record("done " + std::to_string(result)); }

std::vector<std::string> ScriptedJob::Only(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const std::string& event : events) {
    if (event.rfind(prefix, 0) == 0) found.push_back(event);
  }
  return found;
}

}  // namespace testing_support
