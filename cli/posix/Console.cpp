#include "cli/Console.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <unistd.h>

#include "platform/QuietStandardError.h"

namespace console {

namespace {
void (*g_stop)() = nullptr;
bool g_writeFailed = false;
std::string g_outError;  // of the first failed write to stdout
std::string g_errError;  // and to stderr

volatile std::sig_atomic_t g_interrupted = 0;
constexpr int kWakeMilliseconds = 100;

extern "C" void OnSignal(int) {
  g_interrupted = 1;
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

bool ReadLine(std::string& line) {
  line.clear();
  // Read by hand, waking now and then: a Ctrl-C must end the wait even
  // where a signal cannot interrupt a read (ThreadSanitizer defers them).
  for (;;) {
    if (g_interrupted) return false;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, kWakeMilliseconds);
    if (ready < 0 && errno != EINTR) return false;
    if (ready <= 0) continue;
    char byte = 0;
    const ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return !line.empty();  // end of input
    if (byte == '\n') return true;
    line += byte;
  }
}

void OnInterrupt(void (*stop)()) {
  // Stored before the handler is installed, since a signal may come as soon as sigaction takes
  // effect.
  g_stop = stop;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace console
