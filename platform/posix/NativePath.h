// The file-system name of a UTF-16 path.
#pragma once

#include <string>

#include "platform/Utf.h"

namespace platform {

// UTF-8 for the system calls. Fails for an empty path and for one holding a
// NUL unit, which the C string would silently cut short.
inline bool ToNativePath(const std::u16string& path, std::string& native) {
  if (path.empty() || path.find(u'\0') != std::u16string::npos) return false;
  native = ToUtf8(path);
  return true;
}

}  // namespace platform
