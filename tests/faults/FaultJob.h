// What the write-fault tests need around a job: the scripted job, whose
// onEvent hook sets a fault at a chosen point of the job, and a snapshot of
// the files a job left, which can cross from the child process of a private
// mount namespace back to the test as text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScriptedJob.h"
#include "support/TempDir.h"

namespace testing_support {

struct FileState {
  bool folder = false;
  bool link = false;  // a link is never followed: its size and hash are those of its target's name
  uintmax_t size = 0;
  uint64_t hash = 0;  // of the bytes, for files
  bool operator==(const FileState&) const = default;
};
inline void PrintTo(const FileState& state, std::ostream* out) {
  *out << (state.link     ? "link"
           : state.folder ? "folder"
                          : "file")
       << " of " << state.size << " bytes";
}

// Relative path under the snapshot's root -> its state.
using Tree = std::map<std::string, FileState>;

inline uint64_t HashBytes(const std::string& bytes) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (const unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

inline Tree Snapshot(const std::filesystem::path& root) {
  Tree tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    FileState state;
    state.link = entry.is_symlink();
    state.folder = !state.link && entry.is_directory();
    if (state.link) {
      const std::string target = std::filesystem::read_symlink(entry.path()).string();
      state.size = target.size();
      state.hash = HashBytes(target);
    } else if (!state.folder) {
      const std::string bytes = ReadFile(entry.path());
      state.size = bytes.size();
      state.hash = HashBytes(bytes);
    }
    tree[entry.path().lexically_relative(root).string()] = state;
  }
  return tree;
}

// The end of one job: its result, its events, the files under its save
// folder, and what went wrong while the fault was set (empty when nothing).
struct JobOutcome {
  JobResult result = JobResult::Completed;
  std::vector<std::string> events;
  Tree files;
  std::string setupError;
};

inline std::string Serialise(const JobOutcome& outcome) {
  std::ostringstream out;
  out << "result " << static_cast<int>(outcome.result) << '\n';
  for (const std::string& event : outcome.events) out << "event " << event << '\n';
  for (const auto& [path, state] : outcome.files) {
    out << (state.link     ? "link "
            : state.folder ? "folder "
                           : "file ")
        << state.size << ' ' << state.hash << ' ' << path << '\n';
  }
  if (!outcome.setupError.empty()) out << "setup " << outcome.setupError << '\n';
  return out.str();
}

inline JobOutcome Parse(const std::string& text) {
  JobOutcome outcome;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    std::string rest;
    std::getline(fields >> std::ws, rest);
    if (kind == "result") {
      outcome.result = static_cast<JobResult>(std::stoi(rest));
    } else if (kind == "event") {
      outcome.events.push_back(rest);
    } else if (kind == "setup") {
      outcome.setupError = rest;
    } else if (kind == "file" || kind == "folder" || kind == "link") {
      std::istringstream values(rest);
      FileState state;
      state.folder = kind == "folder";
      state.link = kind == "link";
      values >> state.size >> state.hash;
      std::string path;
      std::getline(values >> std::ws, path);
      outcome.files[path] = state;
    }
  }
  return outcome;
}

}  // namespace testing_support
