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

int CliJob::ShowMessageBox(const std::u16string& text, unsigned type) {
  EndStatusLine();
  const std::string message = platform::ToUtf8(text);
  if (type & MB_YESNO) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    return AskCountQuestion();
  }
  constexpr unsigned kIconMask = 0xF0;
  std::FILE* stream = (type & kIconMask) == MB_ICONINFORMATION ? stdout : stderr;
  std::fprintf(stream, "%s\n", message.c_str());
  std::fflush(stream);
  return IDOK;
}

int CliJob::AskCountQuestion() {
  if (m_Answer == CountAnswer::Yes) return IDYES;
  if (m_Answer == CountAnswer::No || isatty(STDIN_FILENO) == 0) return IDNO;
  std::fputs("[y/N] ", stderr);
  std::fflush(stderr);
  std::string reply;
  if (!std::getline(std::cin, reply)) return IDNO;
  return !reply.empty() && (reply[0] == 'y' || reply[0] == 'Y') ? IDYES : IDNO;
}
