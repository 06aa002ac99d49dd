// A local socket in the folder of the lock, the user's own
// (PrivateRuntimeFolder). Each start connects, writes its paths in UTF-8,
// each ended by a NUL, ends its side and reads the answer: "taken\n", or
// "refused ja\n" / "refused en\n" with the running job's language. An
// earlier copy answered nothing, which means taken; so does an answer that
// never comes, as it always did. Both ends check that the other is the same
// user.
#include "app/RecordHandOver.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "app/posix/PrivateRuntimeFolder.h"
#include "lang/LangHolder.h"
#include "ui/AppIdentity.h"

namespace {

// Far beyond any list of record files a start is given.
constexpr size_t kMostBytes = 1 << 20;
constexpr int kReadTimeoutSeconds = 2;
// The answer is given at once; more is a listener that hangs.
constexpr int kAnswerTimeoutSeconds = 5;
constexpr size_t kMostAnswerBytes = 64;
constexpr auto kConnectPatience = std::chrono::seconds(3);
constexpr auto kConnectRetry = std::chrono::milliseconds(100);

// The socket's address, or nothing without a folder of the user's own.
std::optional<sockaddr_un> SocketAddress() {
  const std::optional<std::string> folder = PrivateRuntimeFolder();
  if (!folder) return std::nullopt;
  const std::string path = *folder + "/" + kInstanceName + ".socket";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

bool IsSameUser(int socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
         peer.uid == getuid();
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
  ~FileDescriptor() {
    if (m_fd >= 0) close(m_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return m_fd; }

 private:
  int m_fd;
};

// One start's paths, or nothing when it sent more than any start would.
std::optional<std::vector<wxString>> ReadPaths(int socket) {
  const timeval timeout{kReadTimeoutSeconds, 0};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(socket, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;  // a sender that stalls or fails
    }
    bytes.append(buffer, static_cast<size_t>(got));
    if (bytes.size() > kMostBytes) return std::nullopt;
  }
  std::vector<wxString> paths;
  size_t start = 0;
  for (size_t end = bytes.find('\0'); end != std::string::npos; end = bytes.find('\0', start)) {
    const wxString path = wxString::FromUTF8(bytes.data() + start, end - start);
    if (!path.empty()) paths.push_back(path);
    start = end + 1;
  }
  return paths;
}

std::string AnswerText(const HandOverAnswer& answer) {
  if (answer.outcome != HandOverAnswer::Outcome::RefusedDuringJob) return "taken\n";
  return answer.language == LANG_JAPANESE ? "refused ja\n" : "refused en\n";
}

HandOverAnswer ReadAnswer(int socket) {
  const timeval timeout{kAnswerTimeoutSeconds, 0};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  std::string text;
  char buffer[kMostAnswerBytes];
  while (text.size() < kMostAnswerBytes) {
    const ssize_t got = read(socket, buffer, sizeof buffer - text.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  using Outcome = HandOverAnswer::Outcome;
  if (text == "refused ja\n") return {Outcome::RefusedDuringJob, LANG_JAPANESE};
  if (text == "refused en\n") return {Outcome::RefusedDuringJob, LANG_ENGLISH};
  return {Outcome::Taken};
}

}  // namespace

struct CRecordHandOverListener::Channel {
  FileDescriptor listening{socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  int stopPipe[2] = {-1, -1};
  std::string path;
  std::thread thread;

  ~Channel() {
    for (const int end : stopPipe) {
      if (end >= 0) close(end);
    }
  }

  void Serve(const RecordFilesReceiver& receive) const {
    for (;;) {
      pollfd watched[2] = {{listening.get(), POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
      if (poll(watched, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (watched[1].revents != 0) return;
      const FileDescriptor peer(accept4(listening.get(), nullptr, nullptr, SOCK_CLOEXEC));
      if (peer.get() < 0 || !IsSameUser(peer.get())) continue;
      if (std::optional<std::vector<wxString>> paths = ReadPaths(peer.get())) {
        // A start that no longer waits for the answer loses nothing.
        const std::string answer = AnswerText(receive(*paths));
        send(peer.get(), answer.data(), answer.size(), MSG_NOSIGNAL);
      }
    }
  }
};

CRecordHandOverListener::CRecordHandOverListener(RecordFilesReceiver receive) {
  const std::optional<sockaddr_un> address = SocketAddress();
  if (!address) return;
  auto channel = std::make_unique<Channel>();
  if (channel->listening.get() < 0) return;
  channel->path = address->sun_path;
  // The copy that holds the lock owns the name: one left there was a
  // crashed copy's.
  unlink(channel->path.c_str());
  const mode_t mask = umask(0077);
  const bool bound = bind(channel->listening.get(), reinterpret_cast<const sockaddr*>(&*address),
                          sizeof *address) == 0;
  umask(mask);
  if (!bound || listen(channel->listening.get(), SOMAXCONN) != 0 ||
      pipe2(channel->stopPipe, O_CLOEXEC) != 0) {
    if (bound) unlink(channel->path.c_str());
    return;
  }
  channel->thread = std::thread(
      [serving = channel.get(), receive = std::move(receive)] { serving->Serve(receive); });
  m_pChannel = std::move(channel);
}

CRecordHandOverListener::~CRecordHandOverListener() {
  if (!m_pChannel) return;
  const char stop = 0;
  while (write(m_pChannel->stopPipe[1], &stop, 1) < 0 && errno == EINTR) {
  }
  m_pChannel->thread.join();
  unlink(m_pChannel->path.c_str());
}

HandOverAnswer HandOverRecordFiles(const std::vector<wxString>& paths) {
  const HandOverAnswer none;
  const std::optional<sockaddr_un> address = SocketAddress();
  if (!address) return none;
  std::string bytes;
  for (const wxString& path : paths) {
    const wxScopedCharBuffer utf8 = path.utf8_str();
    bytes.append(utf8.data(), utf8.length());
    bytes += '\0';
  }
  // The running copy may still be starting: a file manager may start one
  // copy per file at once.
  const auto giveUp = std::chrono::steady_clock::now() + kConnectPatience;
  for (;;) {
    const FileDescriptor sender(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (sender.get() < 0) return none;
    if (connect(sender.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0) {
      if (!IsSameUser(sender.get())) return none;
      size_t sent = 0;
      while (sent < bytes.size()) {
        const ssize_t wrote =
            send(sender.get(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return none;
        sent += static_cast<size_t>(wrote);
      }
      // The end of the paths; the listener answers then.
      shutdown(sender.get(), SHUT_WR);
      return ReadAnswer(sender.get());
    }
    if (std::chrono::steady_clock::now() >= giveUp) return none;
    std::this_thread::sleep_for(kConnectRetry);
  }
}
