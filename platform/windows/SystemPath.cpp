// Extended paths: without them CreateDirectoryW stops at 248 characters and
// the other calls at 260 (MAX_PATH), however deep a save folder the checks
// accepted. An extended path is taken as it is, so it is first normalised as
// the system would have normalised the plain one ('/' to '\', '.' and '..',
// trailing dots and blanks of a name): both name the same file.
#include "platform/SystemPath.h"

#include <string_view>

#include "platform/windows/Wide.h"

namespace platform {
namespace {

constexpr std::u16string_view kExtended = u"\\\\?\\";
constexpr std::u16string_view kExtendedUnc = u"\\\\?\\UNC\\";
constexpr std::u16string_view kDevice = u"\\\\.\\";

bool IsSlash(char16_t unit) { return unit == u'\\' || unit == u'/'; }

bool IsDrivePath(std::u16string_view path) {
  return path.size() >= 3 && path[1] == u':' && IsSlash(path[2]);
}

bool IsNetworkPath(std::u16string_view path) {
  return path.size() >= 3 && IsSlash(path[0]) && IsSlash(path[1]) && !IsSlash(path[2]);
}

}  // namespace

std::u16string SystemPath(const std::u16string& path) {
  const std::u16string_view view = path;
  if (view.starts_with(kExtended) || view.starts_with(kDevice)) return path;
  // Only full paths: a relative one would be anchored to the process's
  // working directory, which the engine never uses.
  if (!IsDrivePath(view) && !IsNetworkPath(view)) return path;
  const std::u16string full = FullPathName(path);
  const std::u16string_view normal = full;
  // A device name (CON, NUL) comes back as \\.\CON and stays so.
  if (normal.starts_with(kExtended) || normal.starts_with(kDevice)) return full;
  if (IsDrivePath(normal)) return std::u16string(kExtended) + full;
  if (IsNetworkPath(normal)) return std::u16string(kExtendedUnc) + full.substr(2);
  return path;
}

SystemWidePath::SystemWidePath(const std::u16string& path) : m_Path(SystemPath(path)) {}

}  // namespace platform
