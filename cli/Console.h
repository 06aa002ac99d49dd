// What korvel-convert needs from the system it runs on: its arguments as
// UTF-8, text out in UTF-8, whether a stream is a terminal, Ctrl-C and the
// user's language.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// Before any output: the streams write their bytes as given.
void Prepare();
// The program's arguments in UTF-8, the program's name first.
std::vector<std::string> Arguments(int argc, char** argv);
bool IsTerminal(std::FILE* stream);
// Whether a terminal may be sent escape sequences: not when the user's
// settings ask for plain text (NO_COLOR, TERM=dumb) or the terminal would
// show them as they are.
bool AllowsEscapes();
// Writes UTF-8 text whole and flushes; a console shows it as text. False
// when the text could not be written whole.
bool Write(std::FILE* stream, std::string_view text);
// Whether any Write so far has failed.
bool WriteFailed();
// The system's text for the first failed Write to stream; empty if none failed.
std::string WriteError(std::FILE* stream);
// The locale that stands when LC_ALL, LC_MESSAGES and LANG name none: "C"
// on POSIX, the user's display language (such as "ja") on Windows.
std::string DefaultLocale();
// Reads one line from standard input into line, in UTF-8 without its line
// end; false at the end of input. A console is read as the text typed
// (UTF-16 on Windows), whatever its code page.
bool ReadLine(std::string& line);
// Ctrl-C calls stop (which must only set a flag) instead of ending the program.
void OnInterrupt(void (*stop)());

}  // namespace console
