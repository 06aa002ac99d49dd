// Full paths and path parts, as the Windows run-time's _wfullpath and
// _wsplitpath_s give them. On POSIX the separator is '/' and there is no
// drive part; on Windows both '\' and '/' separate, '\' is written, and
// paths begin with a drive letter or a network share.
#pragma once

#include <mutex>
#include <string>

namespace platform {

// A full path longer than this many UTF-16 units is refused.
inline constexpr size_t kMaxFullPath = 259;

// text made absolute against currentFolder and normalised ('.' and '..'
// resolved, repeated separators folded, a trailing separator kept); never
// against the process's working directory.
// Returns false, with out empty, when text is empty or the result is longer
// than kMaxFullPath.
bool FullPath(const std::u16string& text, const std::u16string& currentFolder, std::u16string& out);

struct PathParts {
  std::u16string drive;  // "C:" on Windows; always empty on POSIX
  std::u16string dir;    // with leading and trailing separator
  std::u16string fname;  // base name without extension
  std::u16string ext;    // from the last '.', with the dot
};

// Splits a full path. When one part would not fit its Windows field
// (drive 3, dir/fname/ext 256 units with the terminator), all parts are
// left empty and the result is false.
bool SplitPath(const std::u16string& path, PathParts& parts);

// The separator this system writes: '/' on POSIX, '\' on Windows.
char16_t PathSeparator();

// folder + separator + name, without doubling a trailing separator.
std::u16string JoinPath(const std::u16string& folder, const std::u16string& name);

// The job's current folder. The process is multi-threaded, so nothing calls
// chdir(); the engine moves this instead, where the Windows program moved
// its working directory, and it persists between jobs of one run.
class CurrentFolder {
 public:
  CurrentFolder();  // starts as the process's working directory
  std::u16string Get() const;
  void Set(const std::u16string& fullPath);
  // Enter a folder given relative to the current one (or absolute);
  // ".." goes up one level.
  void Enter(const std::u16string& name);

 private:
  mutable std::mutex mutex_;
  std::u16string folder_;
};

}  // namespace platform
