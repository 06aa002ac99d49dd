#include "cli/CliJob.h"

#include <cstdio>
#include <iostream>

#include "cli/Console.h"
#include "platform/Utf.h"

CliJob::CliJob(std::u16string recordFile, std::u16string saveFolder, CountAnswer answer)
    : m_RecordFile(std::move(recordFile)),
      m_SaveFolder(std::move(saveFolder)),
      m_Answer(answer),
      m_bTerminal(console::IsTerminal(stderr)) {}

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
  char percent[16];
  std::snprintf(percent, sizeof percent, " %3d%%", m_nProgress);
  console::Write(stderr, "\r\033[K" + m_Status + percent);
  m_bStatusShown = true;
}

void CliJob::EndStatusLine() {
  if (!m_bStatusShown) return;
  console::Write(stderr, "\r\033[K");
  m_bStatusShown = false;
}

// The one place where the job's message kinds meet the terminal: the
// completion on standard output, errors and the question on standard error.
MessageAnswer CliJob::ShowMessageBox(const std::u16string& text, MessageKind kind) {
  EndStatusLine();
  const std::string message = platform::ToUtf8(text);
  console::Write(kind == MessageKind::Completion ? stdout : stderr, message + "\n");
  return kind == MessageKind::CountQuestion ? AskCountQuestion() : MessageAnswer::Ok;
}

MessageAnswer CliJob::AskCountQuestion() {
  if (m_Answer == CountAnswer::Yes) return MessageAnswer::Yes;
  if (m_Answer == CountAnswer::No || !console::IsTerminal(stdin)) return MessageAnswer::No;
  console::Write(stderr, "[y/N] ");
  std::string reply;
  // End of input closes the question without an answer: No.
  if (!std::getline(std::cin, reply)) return MessageAnswer::No;
  return !reply.empty() && (reply[0] == 'y' || reply[0] == 'Y') ? MessageAnswer::Yes
                                                                : MessageAnswer::No;
}
