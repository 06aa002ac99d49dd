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

int CliJob::ShowMessageBox(const std::u16string& text, unsigned type) {
  EndStatusLine();
  const std::string message = platform::ToUtf8(text);
  if (type & MB_YESNO) {
    console::Write(stderr, message + "\n");
    return AskCountQuestion();
  }
  constexpr unsigned kIconMask = 0xF0;
  std::FILE* stream = (type & kIconMask) == MB_ICONINFORMATION ? stdout : stderr;
  console::Write(stream, message + "\n");
  return IDOK;
}

int CliJob::AskCountQuestion() {
  if (m_Answer == CountAnswer::Yes) return IDYES;
  if (m_Answer == CountAnswer::No || !console::IsTerminal(stdin)) return IDNO;
  console::Write(stderr, "[y/N] ");
  std::string reply;
  if (!std::getline(std::cin, reply)) return IDNO;
  return !reply.empty() && (reply[0] == 'y' || reply[0] == 'Y') ? IDYES : IDNO;
}
