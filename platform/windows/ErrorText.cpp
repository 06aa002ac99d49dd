/*
 * Turns a Windows error code into UTF-8 text: the system's UTF-16 message with its tail trimmed,
 * or "error 5" for a code 5 that has none.
 */
#include "platform/ErrorText.h"

#include <iterator>

#include "platform/Utf.h"
#include "platform/windows/Wide.h"

namespace platform {

std::string SystemErrorText(int error) {
  wchar_t buffer[512];
  // Some system messages hold inserts such as %1; with no arguments passed, they must be left as
  // they are.
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                static_cast<DWORD>(error), 0, buffer,
                                static_cast<DWORD>(std::size(buffer)), nullptr);
  if (length == 0) return "error " + std::to_string(error);
  // The system's texts end with a line end.
  while (length > 0 && (buffer[length - 1] == L'\r' || buffer[length - 1] == L'\n' ||
                        buffer[length - 1] == L' ')) {
    --length;
  }
  return ToUtf8(FromWide(buffer, length));
}

}  // namespace platform
