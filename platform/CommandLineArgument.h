// One argument of a Windows command line, quoted so that the system's
// parsing (CommandLineToArgvW, the C run-time's) gives back the text whole.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text in double quotes: a comma or a space stays inside the argument,
// a quote in it is escaped, and the backslashes before a quote (the closing
// one too, as in "C:\") are doubled so that none escapes it.
std::u16string QuotedArgument(std::u16string_view text);

}  // namespace platform
