#include "cli/Console.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <unistd.h>

#include "platform/QuietStandardError.h"

namespace console {

namespace {
void (*g_stop)() = nullptr;
bool g_writeFailed = false;
std::string g_outError;  // of the first failed write to stdout
std::string g_errError;  // and to stderr

extern "C" void OnSignal(int) {
  if (g_stop != nullptr) g_stop();
}
}  // namespace

void Prepare() {}

std::vector<std::string> Arguments(int argc, char** argv) { return {argv, argv + argc}; }

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) != 0; }

bool AllowsEscapes() {
  // NO_COLOR counts when set and not empty; an unknown terminal is taken as dumb.
  const char* noColor = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");
  return (noColor == nullptr || *noColor == '\0') && term != nullptr && *term != '\0' &&
         std::strcmp(term, "dumb") != 0;
}

bool Write(std::FILE* stream, std::string_view text) {
  // Through the user's standard error, which a library's quiet time leaves alone.
  std::FILE* target = stream == stderr ? platform::UserStandardError() : stream;
  const bool whole = std::fwrite(text.data(), 1, text.size(), target) == text.size();
  const bool flushed = std::fflush(target) == 0;
  if (whole && flushed) return true;
  std::string& error = stream == stdout ? g_outError : g_errError;
  if (error.empty()) error = std::strerror(errno);
  g_writeFailed = true;
  return false;
}

bool WriteFailed() { return g_writeFailed; }

std::string WriteError(std::FILE* stream) { return stream == stdout ? g_outError : g_errError; }

std::string DefaultLocale() { return "C"; }

bool ReadLine(std::string& line) { return static_cast<bool>(std::getline(std::cin, line)); }

void OnInterrupt(void (*stop)()) {
  g_stop = stop;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace console
