// The primitives of the local screen that every screen text is built from, and
// the colours and positions they take.
#pragma once

#include <string_view>

#include "console/text_colours.h"
#include "foundation/run_error.h"
#include "foundation/text/text.h"

namespace zel {

// Rows and columns count from 1. Only a cursor can stand in column C + 1, right
// after a character went to the last column C: it is then past the edge.
struct ScreenPosition {
  int row = 1;
  int column = 1;
  friend bool operator==(const ScreenPosition&, const ScreenPosition&) = default;
};

struct ScreenSize {
  int columns = 80;
  int rows = 25;
};

// Throws RunError 5 for a colour no screen has.
inline void checkColours(int foreground, int background) {
  if (foreground < 0 || foreground > colour::kHighestForeground || background < 0 ||
      background > colour::kHighestBackground) {
    throw RunError(errc::kIllegalFunctionCall);
  }
}

// Where the screen's output goes on the host: standard output, or a test's string.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

// The screen as the screen texts see it. Colours and positions out of range are
// RunError 5; nothing else fails.
class Screen {
 public:
  virtual ~Screen() = default;
  // Every cell becomes a blank in the current colours; the cursor goes to row 1, column 1.
  virtual void clearScreen() = 0;
  virtual void setColours(int foreground, int background) = 0;
  virtual void setForeground(int foreground) = 0;
  // Writes `text` at the cursor in the current colours, fitting it to the row.
  virtual void write(const Text& text) = 0;
  // As write, then a line end.
  virtual void writeLine(const Text& text) = 0;
  // Where the next character will go.
  virtual ScreenPosition cursorPosition() const = 0;
  virtual void moveTo(ScreenPosition position) = 0;
  // Shows on the host everything written so far.
  virtual void present() = 0;
};

}  // namespace zel
