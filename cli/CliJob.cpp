#include "cli/CliJob.h"

#include <algorithm>
#include <cstdio>

#include "cli/Console.h"
#include "cli/CountReply.h"
#include "cli/HelpTexts.h"
#include "cli/ProgramName.h"
#include "cli/RefusalHint.h"
#include "platform/DisplayWidth.h"
#include "platform/ErrorText.h"
#include "platform/Utf.h"

namespace {

// m:ss, or h:mm:ss from an hour on.
std::string Clock(long long seconds) {
  char text[32];
  if (seconds >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
  }
  return text;
}

// " 42% [########------------] 0:12 elapsed, 0:16 left": the step's share
// done, a bar of it, the time since the step began and, once part of it is
// done, the time that its pace leaves.
std::string ProgressText(int percent, long long elapsed, bool japanese) {
  constexpr int kBarWidth = 20;
  percent = std::clamp(percent, 0, 100);
  char head[16];
  std::snprintf(head, sizeof head, " %3d%% [", percent);
  std::string text = head;
  const int filled = percent * kBarWidth / 100;
  text.append(static_cast<size_t>(filled), '#');
  text.append(static_cast<size_t>(kBarWidth - filled), '-');
  text += "] " + Clock(elapsed) + (japanese ? " 経過" : " elapsed");
  if (percent > 0 && percent < 100) {
    const long long left = elapsed * (100 - percent) / percent;
    text += japanese ? "、残り " + Clock(left) : ", " + Clock(left) + " left";
  }
  return text;
}

}  // namespace

CliJob::CliJob(std::vector<std::u16string> recordFiles, std::u16string saveFolder,
               CliChoices choices)
    : m_RecordFiles(std::move(recordFiles)),
      m_SaveFolder(std::move(saveFolder)),
      m_Choices(choices),
      m_bTerminal(console::IsTerminal(stderr)),
      m_bEscapes(console::AllowsEscapes()),
      m_Job(*this) {}

CliJob::~CliJob() { EndStatusLine(); }

JobResult CliJob::Run() {
  m_Job.Arm();
  return CKorvelJob::ConvertThread(m_Job);
}

void CliJob::SetStatus(int id) {
  m_Status = platform::ToUtf8(m_Job.Message(id));
  m_StepStart = std::chrono::steady_clock::now();  // each step has its own clock
  DrawStatusLine();
}

void CliJob::SetProgressPos(int pos) {
  m_nProgress = pos;
  DrawStatusLine();
}

// Status and progress only help a person watching a terminal; scripts get
// nothing but the messages. Where escape sequences are not wanted, the line
// is drawn over with spaces instead of cleared.
void CliJob::DrawStatusLine() {
  if (!m_bTerminal) return;
  const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::steady_clock::now() - m_StepStart)
                           .count();
  const std::string line = m_Status + ProgressText(m_nProgress, elapsed, m_Choices.japanese);
  if (m_bEscapes) {
    console::Write(stderr, "\r\033[K" + line);
  } else {
    const size_t width = platform::DisplayWidth(line, platform::WideLetters::EastAsian);
    const size_t blank = m_nStatusWidth > width ? m_nStatusWidth - width : 0;
    std::string drawn = "\r" + line;
    drawn.append(blank, ' ');
    console::Write(stderr, drawn);
    m_nStatusWidth = width;
  }
  m_bStatusShown = true;
}

void CliJob::EndStatusLine() {
  if (!m_bStatusShown) return;
  if (m_bEscapes) {
    console::Write(stderr, "\r\033[K");
  } else {
    std::string blank(m_nStatusWidth + 2, ' ');
    blank.front() = '\r';
    blank.back() = '\r';
    console::Write(stderr, blank);
    m_nStatusWidth = 0;
  }
  m_bStatusShown = false;
}

// The one place where the job's message kinds meet the terminal: the
// completion on standard output, errors and the question on standard error.
MessageAnswer CliJob::Show(const JobMessage& message) {
  EndStatusLine();
  switch (message.kind) {
    case MessageKind::Completion:
      if (!m_Choices.printFolder) console::Write(stdout, platform::ToUtf8(message.text) + "\n");
      return MessageAnswer::Ok;
    case MessageKind::CountQuestion:
      // Of several files, the one whose count differs.
      if (m_RecordFiles.size() > 1) {
        console::Write(stderr, kProgramPrefix + platform::ToUtf8(message.recordFile) + ":\n");
      }
      console::Write(stderr, platform::ToUtf8(message.text) + "\n");
      return AskCountQuestion();
    case MessageKind::Error: break;
  }
  console::Write(stderr, ErrorLine(message));
  // What the user can mend goes on the next line, once the job has ended.
  if (platform::FullPath(message.recordFile, m_Job.CurrentFolder(), m_RefusedFile)) {
    m_nRefusal = message.id;
  }
  return MessageAnswer::Ok;
}

void CliJob::PostConvertDone(JobResult /*result*/) {
  if (m_nRefusal != 0) {
    console::Write(stderr, RefusalHint(m_nRefusal, m_RefusedFile, m_Choices.japanese));
  }
  m_nRefusal = 0;
}

std::string CliJob::ErrorLine(const JobMessage& message) const {
  enum class Concerns { Nothing, RecordFile, SaveFolder, JobFolder };
  static constexpr std::pair<int, Concerns> kConcerns[] = {
      {MSG_RECORD_NAME_WRONG, Concerns::RecordFile},
      {MSG_RECORD_NOT_EXIST, Concerns::RecordFile},
      {MSG_RECORD_NOT_OPENED, Concerns::RecordFile},
      {MSG_RECORD_NOT_LOADED, Concerns::RecordFile},
      {MSG_RECORD_FORMAT_WRONG, Concerns::RecordFile},
      {MSG_NO_RECORD_DATA, Concerns::RecordFile},
      {MSG_PHOTO_FORMAT_WRONG, Concerns::RecordFile},
      {MSG_NO_MEMORY, Concerns::RecordFile},
      {MSG_RECORD_KINDS_MIXED, Concerns::RecordFile},
      {MSG_FOLDER_NOT_EXIST, Concerns::SaveFolder},
      {MSG_FREE_SPACE_UNKNOWN, Concerns::SaveFolder},
      {MSG_FREE_SPACE_SHORT, Concerns::SaveFolder},
      {MSG_PATH_TOO_LONG, Concerns::SaveFolder},
      // Made inside the job folder once it exists; before, it is the job
      // folder itself that could not be made in the save folder.
      {MSG_FOLDER_NOT_CREATED, Concerns::JobFolder},
      {MSG_WORK_FILE_NOT_OPENED, Concerns::JobFolder},
      {MSG_PHOTO_FILE_NOT_OPENED, Concerns::JobFolder},
  };
  Concerns concerns = Concerns::Nothing;
  for (const auto& [id, what] : kConcerns) {
    if (id == message.id) {
      concerns = what;
      break;
    }
  }
  std::u16string path;
  switch (concerns) {
    case Concerns::Nothing: break;
    case Concerns::RecordFile: path = message.recordFile; break;
    case Concerns::SaveFolder: path = m_SaveFolder; break;
    case Concerns::JobFolder:
      path = m_Job.JobFolder().empty() ? m_SaveFolder : m_Job.JobFolder();
      break;
  }
  std::string line = kProgramPrefix;
  if (!path.empty()) line += platform::ToUtf8(path) + ": ";
  line += platform::ToUtf8(message.text);
  // The catalogue text stays whole; the system's reason, a full disk for
  // instance, comes after it.
  if (message.systemError != 0) line += ": " + platform::SystemErrorText(message.systemError);
  return line + "\n";
}

void CliJob::Note(const char* english, const char* japanese) const {
  console::Write(stderr, std::string(kProgramPrefix) + (m_Choices.japanese ? japanese : english));
}

MessageAnswer CliJob::AskCountQuestion() {
  if (m_Choices.answer == CountAnswer::Yes) {
    Note("answered Yes (--yes).\n", "--yes の指定により「はい」と答えました。\n");
    return MessageAnswer::Yes;
  }
  if (m_Choices.answer == CountAnswer::No) {
    Note("answered No (--no).\n", "--no の指定により「いいえ」と答えました。\n");
    return MessageAnswer::No;
  }
  if (!console::IsTerminal(stdin)) {
    Note("answered No: standard input is not a terminal; give --yes to convert anyway.\n",
         "標準入力が端末ではないため「いいえ」と答えました。変換を続けるには --yes "
         "を指定してください。\n");
    return MessageAnswer::No;
  }
  // A few tries for a slip of the keyboard; then, as at the end of input, No.
  constexpr int kTries = 3;
  const cli_help::NoteTexts& notes = cli_help::Notes(m_Choices.japanese);
  console::Write(stderr, notes.prompt);
  for (int tried = 1;; ++tried) {
    std::string reply;
    if (!console::ReadLine(reply)) {
      // Ctrl-C breaks off the read too; the job then says it stopped.
      const bool stopped = !m_Job.IsRunning();
      console::Write(stderr, stopped ? std::string("\n")
                                     : std::string("\n") + kProgramPrefix + notes.noAtEnd + "\n");
      return MessageAnswer::No;
    }
    switch (ReadCountReply(reply)) {
      case CountReply::Yes: return MessageAnswer::Yes;
      case CountReply::No: return MessageAnswer::No;
      case CountReply::Unclear: break;
    }
    if (tried == kTries) {
      console::Write(stderr, kProgramPrefix + std::string(notes.noAfterTries) + "\n");
      return MessageAnswer::No;
    }
    console::Write(stderr, std::string(notes.askAgain) + notes.prompt);
  }
}
