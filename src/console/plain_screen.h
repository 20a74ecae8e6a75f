// The screen when standard output is not the console: what is written goes out
// as plain bytes in the order written, each line end as carriage return and line
// feed. Colours, clearing and cursor moves write nothing; there is no wrapping at
// the last column, but the fitting rule still counts the stream's columns.
#pragma once

#include "console/cp437_glyphs.h"
#include "console/screen.h"

namespace zel {

class PlainScreen final : public Screen {
 public:
  // Writes to `out`, which must outlive the screen, at each present(). Positions
  // are checked against `size` as on a screen of that size.
  explicit PlainScreen(ByteSink& out, GlyphEncoding encoding = GlyphEncoding::kRawBytes,
                       ScreenSize size = {});
  ~PlainScreen() override;

  void clearScreen() override {}
  void setColours(int foreground, int background) override;
  void setForeground(int foreground) override;
  void write(const Text& text) override;
  void writeLine(const Text& text) override;
  ScreenPosition cursorPosition() const override;
  // Checks the position; the stream's own column does not change.
  void moveTo(ScreenPosition position) override;
  void present() override;

 private:
  void lineEnd();

  ByteSink& out_;
  GlyphEncoding encoding_;
  ScreenSize size_;
  Text pending_;
  int row_ = 1;         // as a screen would count it, for cursorPosition
  long column_ = 1;     // of the stream, without bound
  int background_ = 0;  // kept for setForeground's check only
};

}  // namespace zel
