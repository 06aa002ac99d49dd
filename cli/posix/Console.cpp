#include "cli/Console.h"

#include <csignal>

#include <unistd.h>

namespace console {

namespace {
void (*g_stop)() = nullptr;

extern "C" void OnSignal(int) {
  if (g_stop != nullptr) g_stop();
}
}  // namespace

void Prepare() {}

std::vector<std::string> Arguments(int argc, char** argv) { return {argv, argv + argc}; }

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) != 0; }

void Write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

void OnInterrupt(void (*stop)()) {
  g_stop = stop;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace console
