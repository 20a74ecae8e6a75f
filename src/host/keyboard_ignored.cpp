#include "host/keyboard_ignored.h"

#include <unistd.h>

#include <cstddef>
#include <initializer_list>
#include <iterator>

namespace zel {
namespace {

// The local modes the run changes: no echo, no flush on an interrupt key.
constexpr tcflag_t kChangedModes = ECHO | NOFLSH;

// The terminal that keys are typed at, when the run owns it.
int foregroundTerminal() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO}) {
    if (isatty(fd) == 1 && tcgetpgrp(fd) == getpgrp()) return fd;
  }
  return -1;
}

}  // namespace

KeyboardIgnored::KeyboardIgnored() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &ignore, &found_[i]);
  signalsChanged_ = true;

  const int fd = foregroundTerminal();
  termios modes{};
  if (fd >= 0 && tcgetattr(fd, &modes) == 0) {
    localModesFound_ = modes.c_lflag;
    modes.c_lflag = (modes.c_lflag & ~static_cast<tcflag_t>(ECHO)) | NOFLSH;
    if (tcsetattr(fd, TCSANOW, &modes) == 0) terminal_ = fd;
  }
}

void KeyboardIgnored::restore() {
  if (terminal_ >= 0) {
    // Only our bits go back, so nothing else set meanwhile is undone.
    termios now{};
    if (tcgetattr(terminal_, &now) == 0) {
      now.c_lflag = (now.c_lflag & ~kChangedModes) | (localModesFound_ & kChangedModes);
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
