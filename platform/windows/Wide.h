// The program's UTF-16 text as the wide-character calls of Windows take it.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// A Win16 left-over macro that would hide platform::GetFreeSpace.
#undef GetFreeSpace

#include <string>

namespace platform {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t is UTF-16 on Windows");

// Fails for an empty path and for one holding a NUL unit, which the C string
// would silently cut short.
inline bool ToWidePath(const std::u16string& path, const wchar_t*& wide) {
  if (path.empty() || path.find(u'\0') != std::u16string::npos) return false;
  wide = reinterpret_cast<const wchar_t*>(path.c_str());
  return true;
}

// A path held in the form the system takes at any length (SystemPath), for
// one call: the buffer lives as long as this object.
class SystemWidePath {
 public:
  explicit SystemWidePath(const std::u16string& path);
  // False for a path ToWidePath refuses; wide is then left alone.
  bool Get(const wchar_t*& wide) const { return ToWidePath(m_Path, wide); }

 private:
  std::u16string m_Path;
};

inline const wchar_t* Wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

inline std::u16string FromWide(const wchar_t* text, size_t length) {
  return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

// GetFullPathNameW of path, which takes paths of any length; empty on failure.
inline std::u16string FullPathName(const std::u16string& path) {
  const wchar_t* wide = nullptr;
  if (!ToWidePath(path, wide)) return {};
  const DWORD needed = GetFullPathNameW(wide, 0, nullptr, nullptr);
  if (needed == 0) return {};
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(wide, needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return {};
  return FromWide(full.data(), length);
}

}  // namespace platform
