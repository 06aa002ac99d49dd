// A full path as this system's own calls take it at any length: on Windows
// its extended form (\\?\C:\..., \\?\UNC\server\share\...), which no path
// limit applies to; on POSIX the path itself.
#pragma once

#include <string>

namespace platform {

// path, a full path, ready for the system; any other text comes back as it
// was given.
std::u16string SystemPath(const std::u16string& path);

}  // namespace platform
