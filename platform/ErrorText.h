// The system's own words for an error code that the platform layer keeps
// (TextReader::Error(), BinaryWriter::Error()): errno's on POSIX,
// GetLastError()'s on Windows.
#pragma once

#include <string>

namespace platform {

// One line of UTF-8 without a line end, such as "No space left on device".
std::string SystemErrorText(int error);

}  // namespace platform
