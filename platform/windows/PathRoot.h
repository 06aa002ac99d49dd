// Where a Windows path's root ends, for the paths and the free-space root.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform::sys {

// The length of "C:" in a drive path and of "\\server\share" in a network
// path (the whole path when it names no more than the share); 0 for a path
// that begins with neither.
size_t RootLength(std::u16string_view path);

}  // namespace platform::sys
