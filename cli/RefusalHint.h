// The second line after a refused record file: what was expected, where
// the cause is one a user can mend (the name, the first line, the last
// byte). The catalogue's message above it stays as it is.
#pragma once

#include <string>

// The hint's line for message id about recordFile (as given), ending in a
// line end; empty when there is none to give.
std::string RefusalHint(int id, const std::u16string& recordFile, bool japanese);
