// POSIX path syntax: '/' only, no drive part, lexical normalisation.
#include <cstdlib>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "platform/System.h"
#include "platform/Utf.h"

namespace platform::sys {
namespace {

// Adds the components of text to parts: '.' and empty ones vanish, '..'
// drops the last one (and stays at the root when there is none).
void AddComponents(std::u16string_view text, std::vector<std::u16string_view>& parts) {
  while (!text.empty()) {
    const size_t slash = text.find(u'/');
    const std::u16string_view part = text.substr(0, slash);
    text = slash == std::u16string_view::npos ? std::u16string_view() : text.substr(slash + 1);
    if (part.empty() || part == u".") continue;
    if (part == u"..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
}

}  // namespace

bool IsSeparator(char16_t unit) { return unit == u'/'; }

char16_t Separator() { return u'/'; }

size_t DriveLength(std::u16string_view) { return 0; }

std::u16string Normalise(const std::u16string& text, const std::u16string& base) {
  std::vector<std::u16string_view> parts;
  if (text.empty() || text.front() != u'/') AddComponents(base, parts);
  AddComponents(text, parts);
  std::u16string out;
  for (const auto& part : parts) {
    out += u'/';
    out += part;
  }
  if (out.empty()) return u"/";
  if (!text.empty() && text.back() == u'/') out += u'/';
  return out;
}

std::u16string WithoutTrailingSeparator(std::u16string folder) {
  while (folder.size() > 1 && folder.back() == u'/') folder.pop_back();
  return folder;
}

std::u16string WorkingDirectory() {
  char* cwd = ::getcwd(nullptr, 0);
  if (cwd == nullptr) return u"/";  // removed under us, or not reachable
  std::u16string folder = FromUtf8(cwd);
  std::free(cwd);
  return folder.empty() || folder.front() != u'/' ? u"/" : folder;
}

}  // namespace platform::sys
