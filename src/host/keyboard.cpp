#include "host/keyboard.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace zel {
namespace {

constexpr long kPauseNanoseconds = 250'000'000;

// Reading from a terminal that another job owns would stop the process.
bool inputTerminalIsOurs() {
  return isatty(STDIN_FILENO) == 1 && tcgetpgrp(STDIN_FILENO) == getpgrp();
}

// Whether a key is there to read before `deadline` (always, without one).
bool keyArrives(std::optional<std::chrono::steady_clock::time_point> deadline) {
  if (!deadline) return true;
  for (;;) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, static_cast<int>(left.count()));
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (errno != EINTR) return true;  // the read that follows sees what is wrong
  }
}

}  // namespace

void discardTypedKeys() {
  if (isatty(STDIN_FILENO) == 1) tcflush(STDIN_FILENO, TCIFLUSH);
}

void pauseBeforeKeyWait() {
  timespec left{0, kPauseNanoseconds};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

void waitForOneKey(std::optional<std::chrono::milliseconds> limit) {
  std::optional<std::chrono::steady_clock::time_point> deadline;
  if (limit) deadline = std::chrono::steady_clock::now() + *limit;
  if (!inputTerminalIsOurs()) return;
  termios found{};
  if (tcgetattr(STDIN_FILENO, &found) != 0) return;
  termios raw = found;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;
  char key = 0;
  ssize_t got = 0;
  if (keyArrives(deadline)) {
    do {
      got = read(STDIN_FILENO, &key, 1);
    } while (got < 0 && errno == EINTR);
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &found);
}

}  // namespace zel
