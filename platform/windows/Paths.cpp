// Windows path syntax: '\' and '/' separate, '\' is written, a path begins
// with a drive letter or a network share, and GetFullPathNameW, which
// _wfullpath uses, normalises. Relative texts are anchored to the job's
// current folder first, so the process's working directory is never used.
#include <cwctype>
#include <string_view>

#include "platform/System.h"
#include "platform/windows/PathRoot.h"
#include "platform/windows/Wide.h"

namespace platform::sys {
namespace {

bool IsDriveLetterPath(std::u16string_view path) { return path.size() >= 2 && path[1] == u':'; }

bool SameDrive(char16_t a, char16_t b) {
  return std::towupper(static_cast<wint_t>(a)) == std::towupper(static_cast<wint_t>(b));
}

// "C:" of a drive path, "\\server\share" of a network path.
std::u16string RootOf(const std::u16string& folder) {
  const size_t root = RootLength(folder);
  return root > 0 ? folder.substr(0, root) : folder;
}

std::u16string Append(const std::u16string& folder, std::u16string_view rest) {
  std::u16string out = folder;
  if (rest.empty()) return out;
  if (out.empty() || !IsSeparator(out.back())) out += u'\\';
  out += rest;
  return out;
}

// text as an absolute path, with base standing for the working directory
// (and for the current folder of base's drive).
std::u16string Anchor(const std::u16string& text, const std::u16string& base) {
  if (text.size() >= 2 && IsSeparator(text[0]) && IsSeparator(text[1]))
    return text;  // \\server\share
  if (IsDriveLetterPath(text)) {
    if (text.size() >= 3 && IsSeparator(text[2])) return text;  // C:\folder
    // C:name: relative to that drive's current folder, which is base on
    // base's own drive; the engine keeps no other, so another drive's root.
    const std::u16string_view rest = std::u16string_view(text).substr(2);
    if (IsDriveLetterPath(base) && SameDrive(base[0], text[0])) return Append(base, rest);
    return Append(text.substr(0, 2) + u'\\', rest);
  }
  if (!text.empty() && IsSeparator(text[0])) return RootOf(base) + text;  // \folder on base's drive
  return Append(base, text);
}

}  // namespace

namespace {

// The end of "server\share" that begins at start: before the separator that
// follows the share, or the whole path.
size_t ShareRootEnd(std::u16string_view path, size_t start) {
  size_t separators = 0;
  for (size_t i = start; i < path.size(); ++i) {
    if (IsSeparator(path[i]) && ++separators == 2) return i;
  }
  return path.size();
}

}  // namespace

size_t RootLength(std::u16string_view path) {
  // The extended forms the platform layer hands the system have the roots
  // of the paths they stand for: "\\?\C:" and "\\?\UNC\server\share".
  constexpr std::u16string_view kExtended = u"\\\\?\\";
  constexpr std::u16string_view kExtendedUnc = u"\\\\?\\UNC\\";
  if (path.starts_with(kExtendedUnc)) return ShareRootEnd(path, kExtendedUnc.size());
  if (path.starts_with(kExtended) && IsDriveLetterPath(path.substr(kExtended.size()))) {
    return kExtended.size() + 2;
  }
  if (IsDriveLetterPath(path)) return 2;
  if (path.size() < 2 || !IsSeparator(path[0]) || !IsSeparator(path[1])) return 0;
  return ShareRootEnd(path, 2);
}

bool IsSeparator(char16_t unit) { return unit == u'\\' || unit == u'/'; }

char16_t Separator() { return u'\\'; }

size_t DriveLength(std::u16string_view path) { return IsDriveLetterPath(path) ? 2 : 0; }

std::u16string Normalise(const std::u16string& text, const std::u16string& base) {
  return FullPathName(Anchor(text, base));
}

std::u16string WithoutTrailingSeparator(std::u16string folder) {
  // A drive's root keeps its separator: "C:" alone names no folder.
  while (folder.size() > 1 && IsSeparator(folder.back()) &&
         !(folder.size() == 3 && folder[1] == u':')) {
    folder.pop_back();
  }
  return folder;
}

std::u16string WorkingDirectory() {
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) return u"C:\\";
  std::wstring folder(needed, L'\0');
  const DWORD length = GetCurrentDirectoryW(needed, folder.data());
  if (length == 0 || length >= needed) return u"C:\\";
  return WithoutTrailingSeparator(FromWide(folder.data(), length));
}

}  // namespace platform::sys
