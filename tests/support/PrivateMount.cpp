/*
 * Forks a child, runs a test's function in it and brings the function's text back through a pipe,
 * so that mounts and dropped capabilities end with the child. RunChild() does this for both public
 * entry points and, if asked, enters a private mount namespace before the function starts. The
 * first letter of the message tells a result from a failure. The mount and permission helpers act
 * on the process that calls them, so they belong inside that function; they return an empty text
 * or the step that failed with the system's reason.
 */
#include "support/PrivateMount.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/posix/SystemCall.h"
#include "support/TempDir.h"

namespace testing_support {
namespace {

// Reads errno as it stands, so it belongs directly after the call that failed.
std::string Failed(const std::string& what) { return what + ": " + std::strerror(errno); }

// The kernel takes an id map in a single write, so a short write is a failure here and is not
// continued.
bool WriteProcFile(const char* path, const std::string& text) {
  const int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return ok;
}

// Gives this process a mount namespace whose mounts stay its own.
std::string EnterPrivateMounts() {
  if (unshare(CLONE_NEWNS) != 0) {
    // Read before the user namespace is entered: inside it, until the maps are written, the
    // process sees only the overflow ids.
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return Failed("unshare");
    // The order matters: without privileges the kernel refuses gid_map until setgroups is denied.
    // "0 1000 1" makes user 1000 outside appear as 0 inside, for one id.
    if (!WriteProcFile("/proc/self/setgroups", "deny") ||
        !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
      return Failed("user namespace mapping");
    }
  }
  // Without this, mounts made here could reach the parent's namespace.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return Failed("mount --make-rprivate /");
  return {};
}

// A pipe may take less than it is offered, so this goes on until all is written. On an error it
// gives up without a word; the parent judges by what arrived.
void WriteAll(int fd, const std::string& text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t done = platform::RetryOnInterrupt([&] { return write(fd, data, left); });
    if (done <= 0) return;
    data += done;
    left -= static_cast<size_t>(done);
  }
}

ChildResult RunChild(const std::function<std::string()>& body, bool privateMounts) {
  ChildResult result;
  int channel[2];
  if (pipe2(channel, O_CLOEXEC) != 0) {
    result.error = Failed("pipe");
    return result;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    result.error = Failed("fork");
    return result;
  }
  if (pid == 0) {
    close(channel[0]);
    const int out = fcntl(channel[1], F_DUPFD_CLOEXEC, kChildChannelFd);
    close(channel[1]);
    // 'O' and the body's text, or 'E' and what failed.
    std::string message;
    const std::string entered = out < 0         ? Failed("channel")
                                : privateMounts ? EnterPrivateMounts()
                                                : std::string();
    if (!entered.empty()) {
      message = "E" + entered;
    } else {
      // The child is a copy of the test program, so an exception that got out of here would unwind
      // into the test's own frames a second time.
      try {
        message = "O" + body();
      } catch (const std::exception& error) {
        message = std::string("Eexception: ") + error.what();
      }
    }
    WriteAll(out, message);
    // Ends without destructors, exit handlers or flushing: the copied objects, temporary folders
    // among them, and buffered output belong to the parent.
    _exit(0);
  }
  // While the parent held a writing end itself, its read below would never come to an end.
  close(channel[1]);
  std::string message;
  char buffer[4096];
  // Read to the end before waiting: a message larger than the pipe holds would keep the child
  // writing while the parent waited for it to exit.
  for (;;) {
    const ssize_t got =
        platform::RetryOnInterrupt([&] { return read(channel[0], buffer, sizeof buffer); });
    if (got <= 0) break;
    message.append(buffer, static_cast<size_t>(got));
  }
  close(channel[0]);
  int status = 0;
  platform::RetryOnInterrupt([&] { return waitpid(pid, &status, 0); });
  // A body that returns an empty text still sends "O", so an empty message means that the child
  // ended before it could report, killed by a signal for instance.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || message.empty()) {
    result.error = "the child process ended abnormally (status " + std::to_string(status) + ")";
  } else if (message[0] == 'E') {
    result.error = message.substr(1);
  } else {
    result.ran = true;
    result.output = message.substr(1);
  }
  return result;
}

}  // namespace

ChildResult RunWithPrivateMounts(const std::function<std::string()>& body) {
  return RunChild(body, true);
}

ChildResult RunInChild(const std::function<std::string()>& body) { return RunChild(body, false); }

std::string PrivateMountsUnavailable() {
  // Tried once per process with a real mount, then remembered. The small tmpfs goes away with the
  // child's namespace, so nothing has to be unmounted.
  static const std::string reason = [] {
    TempDir dir;
    const ChildResult probe =
        RunWithPrivateMounts([&] { return MountTmpfs(dir.str(), "size=16k"); });
    // Two ways to fail: the child never got its namespace, or it did and the mount in it was
    // refused.
    if (!probe.ran) return "no private mount namespace here (" + probe.error + ")";
    if (!probe.output.empty())
      return "no tmpfs mount in a private namespace here (" + probe.output + ")";
    return std::string();
  }();
  return reason;
}

std::string MountTmpfs(const std::string& folder, const std::string& options) {
  if (mount("korvel-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    return Failed("mount tmpfs " + options);
  }
  return {};
}

std::string BindOverItself(const std::string& folder) {
  if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0) {
    return Failed("bind " + folder);
  }
  return {};
}

std::string MakeReadOnly(const std::string& folder) {
  std::string failed = BindOverItself(folder);
  if (!failed.empty()) return failed;
  // A second step, because the kernel ignores the read-only flag when a bind mount is first made.
  // With MS_BIND the remount changes this mount alone; RemountReadOnly() leaves it out and so
  // reaches the file system itself.
  if (mount(nullptr, folder.c_str(), nullptr,
            MS_REMOUNT | MS_BIND | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0) {
    return Failed("remount read-only " + folder);
  }
  return {};
}

std::string WithdrawWriteAccess(const std::string& folder) {
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) return Failed("stat " + folder);
  // Takes the write bit from owner, group and others and leaves the rest: 0755 becomes 0555.
  if (chmod(folder.c_str(), status.st_mode & ~static_cast<mode_t>(0222)) != 0) {
    return Failed("chmod " + folder);
  }
  return {};
}

std::string DropCapabilities() {
  // Without CAP_DAC_OVERRIDE the owner's missing write bit counts.
  struct __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
  // Version 3 spreads the capability sets over two structures of 32 bits each, so there must be
  // two. All zero empties the effective, permitted and inheritable sets of the calling thread,
  // which cannot take them back.
  struct __user_cap_data_struct data[2] = {};
  if (syscall(SYS_capset, &header, data) != 0) return Failed("capset");
  return {};
}

std::string RemountReadOnly(const std::string& folder) {
  if (mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
            nullptr) != 0) {
    return Failed("remount file system read-only " + folder);
  }
  return {};
}

}  // namespace testing_support
