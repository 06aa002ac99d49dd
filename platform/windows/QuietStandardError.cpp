#include "platform/QuietStandardError.h"

namespace platform {

// The Windows build of the library has its printing left out, so there is
// nothing to quieten.
QuietStandardError::QuietStandardError() = default;
QuietStandardError::~QuietStandardError() = default;

std::FILE* UserStandardError() { return stderr; }

}  // namespace platform
