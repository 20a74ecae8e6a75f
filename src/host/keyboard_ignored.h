// Nothing typed at the keyboard may stop, change or show on a run, which may be
// half way through a database update when a key is pressed.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string_view>

namespace zel {

// While it is in force: SIGINT, SIGQUIT and SIGTSTP are ignored (Ctrl-C, Ctrl-\,
// Ctrl-Z), and so is SIGPIPE, so that a reader that goes away loses the screen
// output but not the run. On a terminal that the run has in the foreground, typed
// keys are not echoed onto the screen (they wait, unread), and the interrupt keys
// no longer throw away output still on its way to the screen (NOFLSH).
// A SIGTERM or SIGHUP that ends the run meanwhile first puts the terminal's modes
// back as found and writes the text set by setTextForSuddenEnd.
class KeyboardIgnored {
 public:
  KeyboardIgnored();
  ~KeyboardIgnored() { restore(); }
  KeyboardIgnored(const KeyboardIgnored&) = delete;
  KeyboardIgnored& operator=(const KeyboardIgnored&) = delete;

  // Puts the signals and the terminal's modes back as they were found; idempotent.
  void restore();

  // The bytes that leave standard output sound if the run is ended by a signal
  // (at most 63 of them; longer texts are cut).
  static void setTextForSuddenEnd(std::string_view text);

 private:
  static constexpr int kSignals[] = {SIGINT, SIGQUIT, SIGTSTP, SIGPIPE, SIGTERM, SIGHUP};
  struct sigaction found_[sizeof kSignals / sizeof kSignals[0]]{};
  bool signalsChanged_ = false;
  int terminal_ = -1;  // the descriptor whose modes were changed, or -1
  tcflag_t localModesFound_ = 0;
};

}  // namespace zel
