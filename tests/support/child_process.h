// Runs a piece of a test in a forked child and hands back what it reports, for
// what the test process itself must not undergo: dropped privileges, a file-size
// limit, a second process locking the same file.
#pragma once

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zel::testing {

inline constexpr uid_t kUnprivilegedUser = 65534;  // "nobody" on most hosts

enum class Privilege { kSame, kUnprivileged };

// Forks, runs `body` in the child and returns its report. With kUnprivileged, a
// child of root first becomes user and group 65534, so that permission bits
// refuse it as they refuse any sysop's account (root ignores them); a child of
// another user keeps its user, whom the bits refuse already. A child that throws
// or dies reports that instead.
inline std::string runInChild(const std::function<std::string()>& body,
                              Privilege privilege = Privilege::kSame) {
  int channel[2];
  if (pipe(channel) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    close(channel[0]);
    std::string report;
    if (privilege == Privilege::kUnprivileged && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedUser) != 0 ||
         setuid(kUnprivilegedUser) != 0)) {
      report = "cannot drop privileges";
    } else {
      try {
        report = body();
      } catch (const std::exception& failure) {
        report = std::string("exception: ") + failure.what();
      } catch (...) {
        report = "unknown exception";
      }
    }
    std::size_t written = 0;
    while (written < report.size()) {
      const ssize_t n = write(channel[1], report.data() + written, report.size() - written);
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
    // Straight out: the child must not run the test framework's exit handlers.
    _exit(0);
  }
  close(channel[1]);
  std::string report;
  char buffer[256];
  ssize_t n = 0;
  while ((n = read(channel[0], buffer, sizeof buffer)) > 0) {
    report.append(buffer, static_cast<std::size_t>(n));
  }
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return "child killed by signal " + std::to_string(WTERMSIG(status));
  return report;
}

// Lets an unprivileged child into `directory` (and write there when `writable`).
inline void openToOthers(const std::filesystem::path& directory, bool writable) {
  chmod(directory.c_str(), writable ? 0777 : 0755);
}

// Forks `count` children that run at the same time, child i running body(i),
// whose result is its exit status (a child that throws exits with 1), and
// returns how many of them ended with status 0.
inline int runSimultaneousChildren(int count, const std::function<int(int)>& body) {
  std::vector<pid_t> children;
  for (int i = 0; i < count; ++i) {
    const pid_t child = fork();
    if (child < 0) break;
    if (child == 0) {
      int status = 1;
      try {
        status = body(i);
      } catch (...) {
      }
      // Straight out: the child must not run the test framework's exit handlers.
      _exit(status);
    }
    children.push_back(child);
  }
  int succeeded = 0;
  for (const pid_t child : children) {
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0)
      ++succeeded;
  }
  return succeeded;
}

// In a child: from here on no file may grow past `bytes`, and a write that would
// pass it stores what fits and then fails instead of killing the process.
inline void limitFileSize(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

// In a child that starts a built program: the same limit, but SIGXFSZ at its
// default, which ends a process, so the program must ignore it itself.
inline void limitFileSizeOfPrograms(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_DFL);
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace zel::testing
