// StatusConsole: the only writer to the local screen. It owns the screen (a
// model drawn on the terminal, or plain bytes when standard output is not the
// console) and shows every text of a run on it, each in its fixed colours.
#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "console/cp437_glyphs.h"
#include "console/screen.h"
#include "foundation/status_display.h"
#include "foundation/text/text.h"

namespace zel {

class StatusConsole final : public StatusDisplay {
 public:
  // The console of this run on standard output: a terminal that takes codes is
  // drawn on with colours at its own size (80 by 25 when it reports none), from
  // its last row; anything else gets plain bytes. From here until restoreHost the
  // interrupt keys neither stop nor change the run. `keyWait` bounds the one key
  // wait (waitForKeyIfConsole).
  static std::unique_ptr<StatusConsole> forStandardOutput(std::chrono::milliseconds keyWait);

  // A console over `screen` that touches nothing of the host: the interrupt keys
  // stay as they are, no key is waited for, and the report of an unhandled
  // failure goes to `report`, which must outlive the console.
  static std::unique_ptr<StatusConsole> overScreen(std::unique_ptr<Screen> screen,
                                                   ByteSink& report);

  ~StatusConsole() override;
  StatusConsole(const StatusConsole&) = delete;
  StatusConsole& operator=(const StatusConsole&) = delete;

  // Clears the screen and shows the command line the program expects.
  void showUsage();
  // Clears the screen and shows the program's name; the cursor ends on row 8.
  void showBanner();
  // White bullet, then `text` in light cyan; a line end when `lineEnd`.
  void showStatus(const Text& text, bool lineEnd) override;
  // The refusal shown when there is no usable database.
  void showSetupMissing() override;
  // Remembers where the next character goes as the cell the spinner turns in.
  void markSpinnerPosition();
  // Shows the next of the spinner's four glyphs in yellow at its cell (marking
  // the cell first if that was not done).
  void spinnerStep() override;
  // Erases the spinner, ends the pending row, shows " Done." and the closing rule.
  void finishStatus();
  // Red bullet, then " Error:  " and `message` in light cyan, from wherever the
  // cursor stands, with a line end.
  void showError(const Text& message);
  // The report of a failure that the error handler itself met, as plain
  // characters on standard output. `location` is of the form "XXXX:XXXX".
  void showUnhandledFailure(const Text& message, const Text& location);
  // Only when standard input and output both are the console: asks for a key,
  // throws away keys typed ahead, waits for one key and throws it away. Without
  // a key the wait ends after the console's keyWait, as if one had been pressed,
  // so that a node nobody attends is not held up.
  void waitForKeyIfConsole();
  // Leaves the host as found: cursor shown where the last output left it,
  // attributes reset, interrupt keys as before. Idempotent; the destructor runs it.
  void restoreHost();

 private:
  struct Host;
  StatusConsole(std::unique_ptr<Host> host, std::unique_ptr<Screen> screen, ByteSink& plain,
                GlyphEncoding plainEncoding);
  void writePlain(const Text& text);
  // Whether the screen may reach the host now: never while the run holds a file
  // lock, since a terminal that stops reading would block the write, and every
  // other node's run waiting for that lock with it.
  static bool mayShow();
  // Presents the screen when mayShow(); what is held back goes with the next
  // output after the locks are released.
  void show();

  std::unique_ptr<Host> host_;  // null over a bare screen
  std::unique_ptr<Screen> screen_;
  ByteSink& plain_;
  GlyphEncoding plainEncoding_;
  std::optional<ScreenPosition> spinnerPosition_;
  int spinnerPhase_ = 0;
  // When a turn of the spinner last reached the screen; see spinnerStep.
  std::optional<std::chrono::steady_clock::time_point> spinnerShown_;
};

}  // namespace zel
