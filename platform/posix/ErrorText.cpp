#include "platform/ErrorText.h"

#include <cstring>

namespace platform {
namespace {

// strerror_r comes in two forms: the GNU one returns the text, which may
// or may not be in buffer; the POSIX one fills buffer.
[[maybe_unused]] const char* TextOf(const char* returned, const char* /*buffer*/) {
  return returned;
}
[[maybe_unused]] const char* TextOf(int /*returned*/, const char* buffer) { return buffer; }

}  // namespace

std::string SystemErrorText(int error) {
  char buffer[256] = {};
  return TextOf(strerror_r(error, buffer, sizeof buffer), buffer);
}

}  // namespace platform
