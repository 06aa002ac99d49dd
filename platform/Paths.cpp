#include "platform/Paths.h"

#include <cstdlib>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "platform/Utf.h"

namespace platform {
namespace {

// Room of the Windows path-part fields, without their terminator.
constexpr size_t kMaxDrive = 2;
constexpr size_t kMaxPart = 255;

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

// text made absolute against base and normalised lexically; no length limit.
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

// A folder is held without a trailing '/', except the root.
std::u16string WithoutTrailingSlash(std::u16string folder) {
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

}  // namespace

bool FullPath(const std::u16string& text, const std::u16string& currentFolder,
              std::u16string& out) {
  out.clear();
  if (text.empty()) return false;
  std::u16string full = Normalise(text, currentFolder);
  if (full.size() > kMaxFullPath) return false;
  out = std::move(full);
  return true;
}

bool SplitPath(const std::u16string& path, PathParts& parts) {
  parts = PathParts{};
  const size_t lastSlash = path.rfind(u'/');
  const size_t nameStart = lastSlash == std::u16string::npos ? 0 : lastSlash + 1;
  const size_t dot = path.rfind(u'.');
  const size_t extStart = dot != std::u16string::npos && dot >= nameStart ? dot : path.size();

  PathParts split;
  split.dir = path.substr(0, nameStart);
  split.fname = path.substr(nameStart, extStart - nameStart);
  split.ext = path.substr(extStart);
  if (split.drive.size() > kMaxDrive || split.dir.size() > kMaxPart ||
      split.fname.size() > kMaxPart || split.ext.size() > kMaxPart) {
    return false;
  }
  parts = std::move(split);
  return true;
}

std::u16string JoinPath(const std::u16string& folder, const std::u16string& name) {
  if (folder.empty()) return name;
  if (folder.back() == u'/') return folder + name;
  return folder + u'/' + name;
}

CurrentFolder::CurrentFolder() : folder_(WorkingDirectory()) {}

std::u16string CurrentFolder::Get() const {
  std::lock_guard lock(mutex_);
  return folder_;
}

void CurrentFolder::Set(const std::u16string& fullPath) {
  std::lock_guard lock(mutex_);
  if (!fullPath.empty()) folder_ = WithoutTrailingSlash(Normalise(fullPath, folder_));
}

void CurrentFolder::Enter(const std::u16string& name) {
  std::lock_guard lock(mutex_);
  // Like a failed chdir(""), an empty name leaves the folder where it is.
  if (!name.empty()) folder_ = WithoutTrailingSlash(Normalise(name, folder_));
}

}  // namespace platform
