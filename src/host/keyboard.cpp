#include "host/keyboard.h"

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

}  // namespace

void discardTypedKeys() {
  if (isatty(STDIN_FILENO) == 1) tcflush(STDIN_FILENO, TCIFLUSH);
}

void pauseBeforeKeyWait() {
  timespec left{0, kPauseNanoseconds};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

void waitForOneKey() {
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
  do {
    got = read(STDIN_FILENO, &key, 1);
  } while (got < 0 && errno == EINTR);
  tcsetattr(STDIN_FILENO, TCSANOW, &found);
}

}  // namespace zel
