/*
 * Runs a door as a child in its own process group and turns its wait status into a DoorEnd.
 * runDoorProgram() blocks the watched signals and installs its handlers before the fork, learns
 * through a close-on-exec pipe whether exec worked, then waits on leaderEnded() and passes an
 * asked end on to the group. The handlers reach that loop only through endAsked, and signal
 * settings belong to the whole process, so one run at a time is the rule. Terminal, handlers and
 * mask are put back before it returns.
 */
#include "host/door_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <csignal>

namespace zel {
namespace {

volatile std::sig_atomic_t endAsked = 0;  // the signal asked of the launcher, or 0

void noteEndAsked(int signal) { endAsked = signal; }
// Empty, but needed: SIGCHLD is ignored by default and would not wake sigsuspend; a handler makes
// it do so.
void noteChild(int /*signal*/) {}

struct SignalSetting {
  int signal;
  void (*handler)(int);
};
constexpr SignalSetting kWatched[] = {
    {SIGHUP, noteEndAsked}, {SIGTERM, noteEndAsked}, {SIGCHLD, noteChild}};

void install(const SignalSetting& setting, struct sigaction& old) {
  struct sigaction action {};
  action.sa_handler = setting.handler;
  sigemptyset(&action.sa_mask);
  static_cast<void>(::sigaction(setting.signal, &action, &old));
}

// In the child, before the door's program replaces it: a group of its own, the
// terminal's foreground where the launcher had it, the signals as a fresh
// program finds them. Only async-signal-safe calls.
[[noreturn]] void becomeDoor(const std::vector<char*>& words, bool foreground,
                             const sigset_t& oldMask, int errorPipe) {
  ::setpgid(0, 0);
  // The new group is in the background, where tcsetpgrp raises SIGTTOU and would stop the child
  // unless the signal is ignored.
  if (foreground) {
    ::signal(SIGTTOU, SIG_IGN);
    ::tcsetpgrp(STDIN_FILENO, ::getpid());
  }
#ifdef __linux__
  // The door never outlives a launcher that was killed.
  ::prctl(PR_SET_PDEATHSIG, SIGHUP);
#endif
  // Ignored signals stay ignored across exec, so they are reset by name. This comes before the
  // mask is restored, so that a signal already pending acts by default and does not run the
  // launcher's handler.
  for (const int reset : {SIGTTOU, SIGXFSZ, SIGINT, SIGQUIT, SIGPIPE, SIGHUP, SIGTERM, SIGCHLD})
    ::signal(reset, SIG_DFL);
  ::sigprocmask(SIG_SETMASK, &oldMask, nullptr);
  ::execvp(words[0], words.data());
  // Reached only when exec failed.
  const int error = errno;
  static_cast<void>(::write(errorPipe, &error, sizeof error));
  ::_exit(127);
}

bool isForeground() {
  if (::isatty(STDIN_FILENO) == 0) return false;
  return ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
}

// The door's group holds the foreground until now, so the launcher calls from the background and
// SIGTTOU would stop it.
void takeBackTerminal() {
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGTTOU, &ignore, &old);
  ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
  ::sigaction(SIGTTOU, &old, nullptr);
}

// The child's error number from the pipe (0 once exec closed it unwritten).
int startError(int readEnd) {
  int error = 0;
  ssize_t got = 0;
  do {
    got = ::read(readEnd, &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(readEnd);
  // Reading end-of-file means that exec succeeded and closed the pipe.
  return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

// An exit with 3 gives value 3 and status 3; death by SIGKILL (9) gives value 9 and status 137.
// After a hang-up asked of the launcher the kind is kHungUp even if the door exited by itself.
DoorEnd endOf(int status, bool hangUpAsked) {
  DoorEnd end;
  if (WIFEXITED(status)) {
    end.value = WEXITSTATUS(status);
    end.exitStatus = end.value;
    if (hangUpAsked) end.kind = DoorEnd::Kind::kHungUp;
    return end;
  }
  end.value = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  end.exitStatus = 128 + end.value;
  end.kind = end.value == SIGHUP || hangUpAsked ? DoorEnd::Kind::kHungUp : DoorEnd::Kind::kKilled;
  return end;
}

// Whether the door's first process has ended, left unreaped so that its group
// cannot be taken by another process yet.
// `byHangUp`: the hang-up signal ended it.
bool leaderEnded(pid_t door, bool& byHangUp) {
  // With WNOHANG, waitid also succeeds when nothing has ended; si_pid still being 0 tells that
  // case apart.
  siginfo_t info{};
  info.si_pid = 0;
  // Any error but an interruption counts as ended, so the caller's loop cannot spin on it forever.
  if (::waitid(P_PID, static_cast<id_t>(door), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
    return errno != EINTR;
  // si_status is a signal number only if the door did not exit: an exit status of 1 would
  // otherwise pass for SIGHUP, which is 1 too.
  byHangUp = info.si_pid == door && info.si_code != CLD_EXITED && info.si_status == SIGHUP;
  return info.si_pid == door;
}

}  // namespace

DoorEnd runDoorProgram(const std::vector<std::string>& command, std::chrono::milliseconds grace) {
  DoorEnd end;
  if (command.empty()) {
    end.kind = DoorEnd::Kind::kNotStarted;
    end.value = ENOENT;
    end.exitStatus = 127;
    return end;
  }
  // execvp wants writable, null-terminated words. They are built before the fork, since the child
  // must not allocate.
  std::vector<std::string> copies(command);
  std::vector<char*> words;
  words.reserve(copies.size() + 1);
  for (std::string& word : copies) words.push_back(word.data());
  words.push_back(nullptr);

  // Blocked from here on, a signal that arrives between the loop's test and sigsuspend stays
  // pending and wakes it, instead of being missed.
  sigset_t watched, oldMask;
  sigemptyset(&watched);
  for (const SignalSetting& setting : kWatched) sigaddset(&watched, setting.signal);
  ::sigprocmask(SIG_BLOCK, &watched, &oldMask);
  struct sigaction old[std::size(kWatched)];
  for (std::size_t i = 0; i < std::size(kWatched); ++i) install(kWatched[i], old[i]);
  endAsked = 0;

  int errorPipe[2];
  const bool foreground = isForeground();
  pid_t door = -1;
  if (::pipe2(errorPipe, O_CLOEXEC) == 0) {
    door = ::fork();
    if (door == 0) becomeDoor(words, foreground, oldMask, errorPipe[1]);
    ::close(errorPipe[1]);
  }
  const int forkError = errno;
  if (door > 0) {
    ::setpgid(door, door);
    // Parent and child both set the group and the foreground, so it does not matter which of them
    // runs first.
    if (foreground) {
      struct sigaction ignore {
      }, oldTtou{};
      ignore.sa_handler = SIG_IGN;
      sigemptyset(&ignore.sa_mask);
      ::sigaction(SIGTTOU, &ignore, &oldTtou);
      ::tcsetpgrp(STDIN_FILENO, door);
      ::sigaction(SIGTTOU, &oldTtou, nullptr);
    }
  }
  // Blocks until the child execs or reports its error; this end-of-file can come only because the
  // parent closed its own write end.
  const int notStarted = door > 0 ? startError(errorPipe[0]) : forkError;
  if (door < 0) ::close(errorPipe[0]);

  int status = 0;
  bool hangUpAsked = false;
  if (door > 0) {
    // The watched signals are taken out even if the caller had them blocked, or the wait would
    // never see them.
    sigset_t waiting = oldMask;
    for (const SignalSetting& setting : kWatched) sigdelset(&waiting, setting.signal);
    std::chrono::steady_clock::time_point killAt{};
    bool forwarded = false;
    bool byHangUp = false;
    while (!leaderEnded(door, byHangUp)) {
      // Passed on once: later signals neither repeat it nor extend the grace.
      if (endAsked != 0 && !forwarded) {
        hangUpAsked = endAsked == SIGHUP;
        ::kill(-door, endAsked);
        forwarded = true;
        killAt = std::chrono::steady_clock::now() + grace;
      }
      // With a deadline running, sigsuspend could sleep past it, so the loop polls every 20 ms and
      // lets signals in only during the nap.
      if (forwarded) {
        if (std::chrono::steady_clock::now() >= killAt) {
          ::kill(-door, SIGKILL);
        } else {
          ::sigprocmask(SIG_SETMASK, &waiting, nullptr);
          ::usleep(20000);
          ::sigprocmask(SIG_BLOCK, &watched, nullptr);
        }
        continue;
      }
      ::sigsuspend(&waiting);
    }
    // The door's children go with it on a hang-up or a kill, before its group
    // can be anyone else's.
    if (forwarded || byHangUp) ::kill(-door, SIGKILL);
    while (::waitpid(door, &status, 0) < 0 && errno == EINTR) {
    }
    if (foreground) takeBackTerminal();
  }
  // Handlers go back before the mask, so a signal still pending meets the caller's own setting.
  for (std::size_t i = 0; i < std::size(kWatched); ++i)
    ::sigaction(kWatched[i].signal, &old[i], nullptr);
  ::sigprocmask(SIG_SETMASK, &oldMask, nullptr);

  if (door < 0 || notStarted != 0) {
    end.kind = DoorEnd::Kind::kNotStarted;
    end.value = notStarted != 0 ? notStarted : forkError;
    // A missing program (ENOENT) gives 127; another refusal, such as EACCES, gives 126.
    end.exitStatus = end.value == ENOENT ? 127 : 126;
    return end;
  }
  return endOf(status, hangUpAsked);
}

}  // namespace zel
