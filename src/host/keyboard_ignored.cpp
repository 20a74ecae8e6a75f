#include "host/keyboard_ignored.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <initializer_list>
#include <iterator>

namespace zel {
namespace {

constexpr int kSignals[] = {SIGINT, SIGQUIT, SIGTSTP, SIGPIPE, SIGTERM, SIGHUP};

// The local modes the run changes: no echo, no flush on an interrupt key.
constexpr tcflag_t kChangedModes = ECHO | NOFLSH;

// What the handler of a sudden end needs, set before the handler is installed.
volatile sig_atomic_t suddenEndTerminal = -1;
termios suddenEndModes{};
char suddenEndText[64];
volatile sig_atomic_t suddenEndTextLength = 0;

extern "C" void endSuddenly(int signalNumber) {
  // Only async-signal-safe calls here.
  if (suddenEndTerminal >= 0) tcsetattr(suddenEndTerminal, TCSANOW, &suddenEndModes);
  if (suddenEndTextLength > 0) {
    [[maybe_unused]] const ssize_t ignored =
        write(STDOUT_FILENO, suddenEndText, static_cast<std::size_t>(suddenEndTextLength));
  }
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

// The terminal that keys are typed at, when the run owns it.
int foregroundTerminal() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO}) {
    if (isatty(fd) == 1 && tcgetpgrp(fd) == getpgrp()) return fd;
  }
  return -1;
}

}  // namespace

struct KeyboardIgnored::Found {
  struct sigaction signals[std::size(kSignals)]{};
  bool signalsChanged = false;
  int terminal = -1;  // the descriptor whose modes were changed, or -1
  tcflag_t localModes = 0;
};

KeyboardIgnored::KeyboardIgnored() : found_(std::make_unique<Found>()) {
  Found& found = *found_;
  const int fd = foregroundTerminal();
  termios modes{};
  if (fd >= 0 && tcgetattr(fd, &modes) == 0) {
    suddenEndModes = modes;
    suddenEndTerminal = fd;
    found.localModes = modes.c_lflag;
    modes.c_lflag = (modes.c_lflag & ~static_cast<tcflag_t>(ECHO)) | NOFLSH;
    if (tcsetattr(fd, TCSANOW, &modes) == 0) found.terminal = fd;
  }

  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction tidyUp = ignore;
  tidyUp.sa_handler = endSuddenly;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    const int signalNumber = kSignals[i];
    if (signalNumber != SIGTERM && signalNumber != SIGHUP) {
      sigaction(signalNumber, &ignore, &found.signals[i]);
      continue;
    }
    // A signal the run was started to ignore (nohup) stays ignored.
    sigaction(signalNumber, nullptr, &found.signals[i]);
    if (found.signals[i].sa_handler == SIG_DFL) sigaction(signalNumber, &tidyUp, nullptr);
  }
  found.signalsChanged = true;
}

KeyboardIgnored::~KeyboardIgnored() { restore(); }

void KeyboardIgnored::restore() {
  Found& found = *found_;
  if (found.signalsChanged) {
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
      sigaction(kSignals[i], &found.signals[i], nullptr);
    found.signalsChanged = false;
  }
  suddenEndTerminal = -1;
  if (found.terminal >= 0) {
    // Only our bits go back, so nothing else set meanwhile is undone.
    termios now{};
    if (tcgetattr(found.terminal, &now) == 0) {
      now.c_lflag = (now.c_lflag & ~kChangedModes) | (found.localModes & kChangedModes);
      tcsetattr(found.terminal, TCSANOW, &now);
    }
    found.terminal = -1;
  }
}

void KeyboardIgnored::setTextForSuddenEnd(std::string_view text) {
  suddenEndTextLength = 0;
  const std::size_t length = std::min(text.size(), sizeof suddenEndText - 1);
  std::copy_n(text.data(), length, suddenEndText);
  suddenEndTextLength = static_cast<sig_atomic_t>(length);
}

}  // namespace zel
