// Ctrl-C, Ctrl-\ and Ctrl-Z must neither stop nor change a run, which may be
// half way through a database update when they are typed.
#pragma once

#include <signal.h>
#include <termios.h>

namespace zel {

// While it is in force: SIGINT, SIGQUIT and SIGTSTP are ignored, and so is
// SIGPIPE, so that a reader that goes away loses the screen output but not the
// run. On a terminal the run has in the foreground, the interrupt keys also no
// longer throw away output that is still on its way to the screen (NOFLSH).
class InterruptKeysIgnored {
 public:
  InterruptKeysIgnored();
  ~InterruptKeysIgnored() { restore(); }
  InterruptKeysIgnored(const InterruptKeysIgnored&) = delete;
  InterruptKeysIgnored& operator=(const InterruptKeysIgnored&) = delete;

  // Puts the signals and the terminal back as they were found; idempotent.
  void restore();

 private:
  static constexpr int kSignals[] = {SIGINT, SIGQUIT, SIGTSTP, SIGPIPE};
  struct sigaction found_[sizeof kSignals / sizeof kSignals[0]]{};
  bool signalsChanged_ = false;
  int terminal_ = -1;  // the descriptor whose modes were changed, or -1
  termios terminalFound_{};
};

}  // namespace zel
