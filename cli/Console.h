// What korvel-convert needs from the system it runs on: its arguments as
// UTF-8, text out in UTF-8, whether a stream is a terminal, and Ctrl-C.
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
// Writes UTF-8 text whole and flushes; a console shows it as text.
void Write(std::FILE* stream, std::string_view text);
// Ctrl-C calls stop (which must only set a flag) instead of ending the program.
void OnInterrupt(void (*stop)());

}  // namespace console
