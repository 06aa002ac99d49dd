#include "support/Process.h"

#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace testing_support {

ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment,
                         const std::function<void(int pid)>& whileRunning) {
  TempDir capture;
  const std::string outPath = (capture / "out").string();
  const std::string errPath = (capture / "err").string();
  // Everything the child needs is built before fork: it only calls
  // async-signal-safe functions afterwards.
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  auto nameOf = [](const std::string& setting) { return setting.substr(0, setting.find('=')); };
  std::vector<std::string> settings = environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string inherited = *entry;
    bool overridden = false;
    for (const std::string& setting : environment) overridden |= nameOf(setting) == nameOf(inherited);
    if (!overridden) settings.push_back(inherited);
  }
  std::vector<char*> env;
  for (const std::string& setting : settings) env.push_back(const_cast<char*>(setting.c_str()));
  env.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execve(args[0], args.data(), env.data());
    _exit(127);
  }
  int status = 0;
  if (whileRunning) {
    while (waitpid(pid, &status, WNOHANG) == 0) {
      whileRunning(pid);
      usleep(1000);
    }
  } else {
    waitpid(pid, &status, 0);
  }
  ProcessResult result;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  return result;
}

std::string KorvelConvertPath() {
  const char* path = std::getenv("KORVEL_CONVERT");
  if (path == nullptr) throw std::runtime_error("KORVEL_CONVERT is not set");
  return path;
}

}  // namespace testing_support
