#include "platform/SystemPath.h"

namespace platform {

// POSIX calls take any path PATH_MAX allows; the platform layer's own
// checks are what limits a path here.
std::u16string SystemPath(const std::u16string& path) { return path; }

}  // namespace platform
