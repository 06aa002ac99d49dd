#include "cli/CliJob.h"

#include <cstdio>
#include <iostream>
#include <unistd.h>

#include "platform/Utf.h"

CliJob::CliJob(std::u16string recordFile, std::u16string saveFolder, CountAnswer answer)
    : m_RecordFile(std::move(recordFile)),
      m_SaveFolder(std::move(saveFolder)),
      m_Answer(answer),
      m_bTerminal(isatty(STDERR_FILENO) != 0) {}

CliJob::~CliJob() { EndStatusLine(); }

void CliJob::SetStatusText(const std::u16string& text) {
  m_Status = platform::ToUtf8(text);
  DrawStatusLine();
}

void CliJob::SetProgressPos(int pos) {
  m_nProgress = pos;
  DrawStatusLine();
}

// Status and progress only help a person watching a terminal; scripts get
// nothing but the messages.
void CliJob::DrawStatusLine() {
  if (!m_bTerminal) return;
  std::fprintf(stderr, "\r\033[K%s %3d%%", m_Status.c_str(), m_nProgress);
  std::fflush(stderr);
  m_bStatusShown = true;
}

void CliJob::EndStatusLine() {
  if (!m_bStatusShown) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  m_bStatusShown = false;
}

// The one place where the job's message kinds meet the terminal: the
// completion on standard output, errors and the question on standard error.
MessageAnswer CliJob::ShowMessageBox(const std::u16string& text, MessageKind kind) {
  EndStatusLine();
  const std::string message = platform::ToUtf8(text);
  std::FILE* stream = kind == MessageKind::Completion ? stdout : stderr;
  std::fprintf(stream, "%s\n", message.c_str());
  std::fflush(stream);
  return kind == MessageKind::CountQuestion ? AskCountQuestion() : MessageAnswer::Ok;
}

MessageAnswer CliJob::AskCountQuestion() {
  if (m_Answer == CountAnswer::Yes) return MessageAnswer::Yes;
  if (m_Answer == CountAnswer::No || isatty(STDIN_FILENO) == 0) return MessageAnswer::No;
  std::fputs("[y/N] ", stderr);
  std::fflush(stderr);
  std::string reply;
  // End of input closes the question without an answer: No.
  if (!std::getline(std::cin, reply)) return MessageAnswer::No;
  return !reply.empty() && (reply[0] == 'y' || reply[0] == 'Y') ? MessageAnswer::Yes : MessageAnswer::No;
}
