// Redirected streams carry UTF-8 bytes with LF line ends; a console gets the
// text through WriteConsoleW, so Japanese reads right whatever its code page.
#include "cli/Console.h"

#include <fcntl.h>
#include <io.h>
// <windows.h> must come before the other system headers.
#include <windows.h>

#include <shellapi.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Utf.h"

namespace console {

namespace {

void (*g_stop)() = nullptr;
bool g_writeFailed = false;
std::string g_outError;         // of the first failed write to stdout
std::string g_errError;         // and to stderr
bool g_consoleEscapes = false;  // the console on stderr takes escape sequences

BOOL WINAPI OnControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  if (g_stop != nullptr) g_stop();
  return TRUE;
}

// The system's own text for a failed console call, without its line end.
std::string SystemText(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string utf8 =
      length == 0
          ? "error " + std::to_string(code)
          : platform::ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), length));
  LocalFree(text);
  while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r' || utf8.back() == ' ')) {
    utf8.pop_back();
  }
  return utf8;
}

HANDLE ConsoleOf(std::FILE* stream) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

}  // namespace

void Prepare() {
  // Text mode would turn every LF into CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // Lets the status line clear itself with the same escape as on Linux.
  if (HANDLE console = ConsoleOf(stderr)) {
    DWORD mode = 0;
    GetConsoleMode(console, &mode);
    g_consoleEscapes = SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
  }
}

bool AllowsEscapes() {
  // The same settings as elsewhere; a console too old for escapes gets none.
  const char* noColor = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");
  return g_consoleEscapes && (noColor == nullptr || *noColor == '\0') &&
         (term == nullptr || std::strcmp(term, "dumb") != 0);
}

std::vector<std::string> Arguments(int, char**) {
  // The narrow arguments are in the ANSI code page; the wide ones are exact.
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  if (wide == nullptr) return arguments;
  for (int i = 0; i < count; ++i) {
    arguments.push_back(
        platform::ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(wide[i]))));
  }
  LocalFree(wide);
  return arguments;
}

bool IsTerminal(std::FILE* stream) { return ConsoleOf(stream) != nullptr; }

bool Write(std::FILE* stream, std::string_view text) {
  bool whole = true;
  std::string failure;
  if (HANDLE console = ConsoleOf(stream)) {
    std::fflush(stream);
    const std::u16string wide = platform::FromUtf8(text);
    const auto* data = reinterpret_cast<const wchar_t*>(wide.data());
    size_t left = wide.size();
    while (left > 0) {
      DWORD written = 0;
      if (!WriteConsoleW(console, data, static_cast<DWORD>(left), &written, nullptr) ||
          written == 0) {
        whole = false;
        failure = SystemText(GetLastError());
        break;
      }
      data += written;
      left -= written;
    }
  } else {
    whole = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    whole = std::fflush(stream) == 0 && whole;
    if (!whole) failure = std::strerror(errno);
  }
  if (whole) return true;
  std::string& error = stream == stdout ? g_outError : g_errError;
  if (error.empty()) error = failure;
  g_writeFailed = true;
  return false;
}

bool WriteFailed() { return g_writeFailed; }

std::string WriteError(std::FILE* stream) { return stream == stdout ? g_outError : g_errError; }

std::string DefaultLocale() {
  // Only the language matters to the program: Japanese or not.
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? "ja" : "en";
}

// A console gives the typed text as UTF-16, which its code page could not
// carry (はい in a console of code page 437); redirected input is UTF-8.
bool ReadLine(std::string& line) {
  line.clear();
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &mode)) {
    for (int c = std::fgetc(stdin); c != EOF; c = std::fgetc(stdin)) {
      if (c == '\n') return true;
      line += static_cast<char>(c);
    }
    return !line.empty();
  }
  std::u16string typed;
  for (;;) {
    wchar_t buffer[256];
    DWORD got = 0;
    if (!ReadConsoleW(input, buffer, 256, &got, nullptr) || got == 0) break;
    typed.append(reinterpret_cast<const char16_t*>(buffer), got);
    // Ctrl-Z at the start of a line is the console's end of input.
    if (typed.front() == u'\x1a') return false;
    if (typed.back() == u'\n') {
      typed.pop_back();
      if (!typed.empty() && typed.back() == u'\r') typed.pop_back();
      line = platform::ToUtf8(typed);
      return true;
    }
  }
  line = platform::ToUtf8(typed);
  return !typed.empty();
}

void OnInterrupt(void (*stop)()) {
  g_stop = stop;
  SetConsoleCtrlHandler(OnControl, TRUE);
}

}  // namespace console
