/*
 * Makes paths absolute, splits and joins them, and keeps a current folder behind a mutex. What
 * counts as a drive or separator is asked of the sys functions; the length limits are applied
 * here. FullPath and SplitPath build their result in a local and hand it over once it has passed
 * the limits, so a refused path leaves the output empty.
 */
#include "platform/Paths.h"

#include "platform/System.h"

namespace platform {
namespace {

// Room of the Windows path-part fields, without their terminator.
constexpr size_t kMaxDrive = 2;
constexpr size_t kMaxPart = 255;

}  // namespace

bool FullPath(const std::u16string& text, const std::u16string& currentFolder,
              std::u16string& out) {
  out.clear();
  if (text.empty()) return false;
  std::u16string full = sys::Normalise(text, currentFolder);
  if (full.empty() || full.size() > kMaxFullPath) return false;
  out = std::move(full);
  return true;
}

bool SplitPath(const std::u16string& path, PathParts& parts) {
  parts = PathParts{};
  const size_t driveEnd = sys::DriveLength(path);
  size_t nameStart = driveEnd;
  for (size_t i = path.size(); i > driveEnd; --i) {
    if (sys::IsSeparator(path[i - 1])) {
      nameStart = i;
      break;
    }
  }
  const size_t dot = path.rfind(u'.');
  // A dot before nameStart belongs to a folder: in "/a/b.c/d" the name starts at 7 and the last
  // dot is at 4, so the extension is empty. A name like ".rc" is all extension.
  const size_t extStart = dot != std::u16string::npos && dot >= nameStart ? dot : path.size();

  PathParts split;
  split.drive = path.substr(0, driveEnd);
  split.dir = path.substr(driveEnd, nameStart - driveEnd);
  split.fname = path.substr(nameStart, extStart - nameStart);
  split.ext = path.substr(extStart);
  if (split.drive.size() > kMaxDrive || split.dir.size() > kMaxPart ||
      split.fname.size() > kMaxPart || split.ext.size() > kMaxPart) {
    return false;
  }
  parts = std::move(split);
  return true;
}

char16_t PathSeparator() { return sys::Separator(); }

std::u16string JoinPath(const std::u16string& folder, const std::u16string& name) {
  // A separator put after an empty folder would turn a relative name into a rooted one.
  if (folder.empty()) return name;
  if (sys::IsSeparator(folder.back())) return folder + name;
  return folder + sys::Separator() + name;
}

CurrentFolder::CurrentFolder() : folder_(sys::WorkingDirectory()) {}

std::u16string CurrentFolder::Get() const {
  std::lock_guard lock(mutex_);
  return folder_;
}

void CurrentFolder::Set(const std::u16string& fullPath) {
  std::lock_guard lock(mutex_);
  if (!fullPath.empty()) folder_ = sys::WithoutTrailingSeparator(sys::Normalise(fullPath, folder_));
}

void CurrentFolder::Enter(const std::u16string& name) {
  // One lock spans reading folder_ as the base and storing the result, so concurrent moves build
  // on each other.
  std::lock_guard lock(mutex_);
  // Like a failed chdir(""), an empty name leaves the folder where it is.
  if (!name.empty()) folder_ = sys::WithoutTrailingSeparator(sys::Normalise(name, folder_));
}

}  // namespace platform
