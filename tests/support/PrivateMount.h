// Runs part of a test in a child process, plain or with a mount namespace of
// its own, where it may mount small tmpfs file systems and make folders
// read-only without touching the rest of the machine. As root the child only
// needs a new mount namespace; otherwise it makes a user namespace first.
#pragma once

#include <functional>
#include <string>

namespace testing_support {

struct ChildResult {
  bool ran = false;    // the body ran to its end
  std::string output;  // what the body returned
  std::string error;   // why it did not run or did not end
};

// Runs body in the child and hands back its text. body must not use the test
// framework's assertions: it reports through its result.
ChildResult RunWithPrivateMounts(const std::function<std::string()>& body);
// The same in a plain child process, for changes the test process must not
// keep (a seccomp filter, for instance).
ChildResult RunInChild(const std::function<std::string()>& body);
// The child's end of the channel back to the test: above every file
// descriptor the body opens.
inline constexpr int kChildChannelFd = 900;

// Empty when private mounts work here; otherwise the reason, for a skip.
std::string PrivateMountsUnavailable();

// Inside the child. Each returns an empty text or what failed.
std::string MountTmpfs(const std::string& folder, const std::string& options);
// The folder becomes read-only (bound over itself and remounted read-only);
// folders bound below it beforehand stay as they were.
std::string MakeReadOnly(const std::string& folder);
// A folder bound over itself: it keeps its own write access when a folder
// above it is made read-only afterwards.
std::string BindOverItself(const std::string& folder);
// The folder loses its write permission, which holds for what the child
// already holds open too (a job keeps its folders open, so a mount over
// their names would not reach it), in threads started after
// DropCapabilities() made the child heed it (each thread keeps its own
// capabilities). Nothing can be mounted after that.
std::string WithdrawWriteAccess(const std::string& folder);
std::string DropCapabilities();
// The whole file system mounted at folder becomes read-only.
std::string RemountReadOnly(const std::string& folder);

}  // namespace testing_support
