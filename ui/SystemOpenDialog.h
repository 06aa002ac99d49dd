// The system's own file-open dialog, for where the toolkit's would put a
// title of its own on it (the toolkit's Windows port always does).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

struct FileFilter {
  const char* label;    // ASCII, the same in every language
  const char* pattern;  // e.g. "*.TXT"
};

// Shows the dialog for opening one or more existing files, the first filter
// selected, titled by the system in the system's language. The chosen files'
// full paths, empty when cancelled; nothing when this platform has no such
// dialog of its own and the toolkit's is to be used.
std::optional<std::vector<std::u16string>> ShowSystemOpenDialog(
    std::span<const FileFilter> filters);
