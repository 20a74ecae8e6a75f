// Nothing typed at the keyboard may stop, change or show on a run, which may be
// half way through a database update when a key is pressed.
#pragma once

#include <memory>
#include <string_view>

namespace zel {

// While it is in force: SIGINT, SIGQUIT and SIGTSTP are ignored (Ctrl-C, Ctrl-\,
// Ctrl-Z), and so is SIGPIPE, so that a reader that goes away loses the screen
// output but not the run. On a terminal that the run has in the foreground, typed
// keys are not echoed onto the screen (they wait, unread), and the interrupt keys
// no longer throw away output still on its way to the screen (NOFLSH).
// A SIGTERM or SIGHUP that ends the run meanwhile first puts the terminal's modes
// back as found and writes the text set by setTextForSuddenEnd.
// On Windows (keyboard_ignored_windows.cpp) Ctrl-C and Ctrl-Break are ignored, a
// console that is closed meanwhile gets that text, and the console's input and
// output modes are put back as found.
class KeyboardIgnored {
 public:
  KeyboardIgnored();
  ~KeyboardIgnored();
  KeyboardIgnored(const KeyboardIgnored&) = delete;
  KeyboardIgnored& operator=(const KeyboardIgnored&) = delete;

  // Puts the signals and the terminal's modes back as they were found; idempotent.
  void restore();

  // The bytes that leave standard output sound if the run is ended by a signal
  // (at most 63 of them; longer texts are cut).
  static void setTextForSuddenEnd(std::string_view text);

 private:
  struct Found;  // what the run changed, as it was found
  std::unique_ptr<Found> found_;
};

}  // namespace zel
