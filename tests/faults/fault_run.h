// Runs the built zel (or zel-setup) under a fault the host is made to have: a
// file-size limit (every write past it is cut short; SIGXFSZ is left at its
// default, which ends the process, so zel must ignore it itself), closed standard
// streams, an unprivileged user, no controlling terminal, a SIGKILL after a delay.
// Standard output and error go through a pipe, so the limit never reaches them,
// and a run that does not end in time is killed and reported as hung.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/program_run.h"

namespace zel::testing {

// The user that runs as "nobody" when the tests run as root, where permission
// bits refuse nothing.
inline constexpr uid_t kUnprivilegedUser = 65534;
inline constexpr gid_t kUnprivilegedGroup = 65534;

inline bool runningAsRoot() { return ::geteuid() == 0; }

// Gives a tree to the unprivileged user, so that runs dropped to it own their
// files; nothing to do when the tests do not run as root.
inline void giveToUnprivilegedUser(const std::filesystem::path& root) {
  if (!runningAsRoot()) return;
  auto give = [](const std::filesystem::path& path) {
    if (::lchown(path.c_str(), kUnprivilegedUser, kUnprivilegedGroup) != 0)
      throw std::runtime_error("lchown failed: " + path.string());
  };
  give(root);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) give(entry.path());
}

// The built zel and zel-setup where the unprivileged user can reach them: the
// build tree may lie under a folder only root may enter. One copy per test
// process, removed at exit.
inline std::string unprivilegedProgram(const std::string& name) {
  static const std::filesystem::path directory = [] {
    char pattern[] = "/tmp/zel-program-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    const std::filesystem::path made = pattern;
    std::filesystem::permissions(made, std::filesystem::perms(0755));
    for (const char* program : {"zel", "zel-setup"}) {
      std::filesystem::copy_file(builtProgram(program), made / program);
      std::filesystem::permissions(made / program, std::filesystem::perms(0755));
    }
    static const std::string removed = made.string();
    std::atexit([] { std::filesystem::remove_all(removed); });
    return made;
  }();
  return (directory / name).string();
}

struct FaultOptions {
  std::optional<rlim_t> fileSizeLimit;                 // bytes
  bool unprivileged = false;                           // drop to kUnprivilegedUser when root
  std::optional<std::chrono::microseconds> killAfter;  // SIGKILL then
  std::chrono::milliseconds hangLimit{
      120000};  // a safety net only: sanitizer builds on a busy machine are slow
  std::vector<int> closedDescriptors;  // of 0, 1 and 2: closed when zel starts
  bool newSession = false;             // without a controlling terminal
};

struct FaultResult {
  int exitStatus = -1;  // the status, or 128 + signal
  bool hung = false;    // killed for passing hangLimit
  std::string standardOutput;
};

// Runs the built program `name` ("zel" or "zel-setup").
inline FaultResult runWithFault(const std::string& name, const std::vector<std::string>& arguments,
                                const FaultOptions& options) {
  const bool dropUser = options.unprivileged && runningAsRoot();
  const std::string program = dropUser ? unprivilegedProgram(name) : builtProgram(name);
  // Built before the fork: the child only calls what is safe after one.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int input = ::open("/dev/null", O_RDONLY);
    ::dup2(input, 0);
    ::dup2(output[1], 1);
    ::dup2(output[1], 2);
    for (const int descriptor : options.closedDescriptors) ::close(descriptor);
    if (options.newSession && ::setsid() < 0) _exit(125);
    if (options.fileSizeLimit) {
      ::signal(SIGXFSZ, SIG_DFL);
      const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
    }
    if (dropUser) {
      // From a working directory the user may enter; every path given is absolute.
      if (::chdir("/") != 0 || ::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedGroup) != 0 ||
          ::setuid(kUnprivilegedUser) != 0)
        _exit(125);
    }
    ::execv(program.c_str(), argv.data());
    _exit(127);
  }
  ::close(output[1]);

  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  if (options.killAfter) {
    // Slept rather than polled for: the moments that matter are microseconds apart.
    std::this_thread::sleep_for(*options.killAfter);
    ::kill(child, SIGKILL);
  }
  FaultResult result;
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        options.hangLimit - (Clock::now() - started));
    pollfd ready{output[0], POLLIN, 0};
    const int polled = left.count() <= 0 ? 0 : ::poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0) {
      ::kill(child, SIGKILL);
      result.hung = true;
      break;
    }
    const ssize_t got = ::read(output[0], buffer, sizeof buffer);
    if (got <= 0) break;  // every writer is gone
    result.standardOutput.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(output[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

inline FaultResult runZelWithFault(const std::vector<std::string>& arguments,
                                   const FaultOptions& options) {
  return runWithFault("zel", arguments, options);
}

}  // namespace zel::testing
