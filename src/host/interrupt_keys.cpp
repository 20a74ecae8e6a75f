#include "host/interrupt_keys.h"

#include <unistd.h>

#include <cstddef>
#include <initializer_list>
#include <iterator>

namespace zel {
namespace {

// The terminal that the interrupt keys are typed at, when the run owns it.
int foregroundTerminal() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO}) {
    if (isatty(fd) == 1 && tcgetpgrp(fd) == getpgrp()) return fd;
  }
  return -1;
}

}  // namespace

InterruptKeysIgnored::InterruptKeysIgnored() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &ignore, &found_[i]);
  signalsChanged_ = true;

  const int fd = foregroundTerminal();
  if (fd >= 0 && tcgetattr(fd, &terminalFound_) == 0) {
    termios keepOutput = terminalFound_;
    keepOutput.c_lflag |= NOFLSH;
    if (tcsetattr(fd, TCSANOW, &keepOutput) == 0) terminal_ = fd;
  }
}

void InterruptKeysIgnored::restore() {
  if (terminal_ >= 0) {
    // Only our bit goes back, so nothing else set meanwhile is undone.
    termios now{};
    if (tcgetattr(terminal_, &now) == 0) {
      now.c_lflag = (now.c_lflag & ~static_cast<tcflag_t>(NOFLSH)) |
                    (terminalFound_.c_lflag & static_cast<tcflag_t>(NOFLSH));
      tcsetattr(terminal_, TCSANOW, &now);
    }
    terminal_ = -1;
  }
  if (signalsChanged_) {
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
      sigaction(kSignals[i], &found_[i], nullptr);
    signalsChanged_ = false;
  }
}

}  // namespace zel
