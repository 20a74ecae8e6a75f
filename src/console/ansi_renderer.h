// Shows the screen model on a terminal with the standard ANSI/VT codes: the 16
// colours on the terminal's own palette, clearing, cursor moves, and the scroll
// of rows 1 to R - 1 inside a scroll region so that row R stays. The terminal's
// blinking cursor is hidden from the first output on until release().
#pragma once

#include <optional>
#include <string_view>

#include "console/cp437_glyphs.h"
#include "console/screen_model.h"

namespace zel {

class AnsiRenderer final : public ScreenRenderer {
 public:
  // Draws a screen of `size` onto `terminal`, which must outlive the renderer;
  // without `colours`, every cell in the terminal's own attributes.
  AnsiRenderer(ScreenSize size, GlyphEncoding encoding, ByteSink& terminal, bool colours = true);

  void cleared(int foreground, int background) override;
  void cellWritten(ScreenPosition at, const ScreenCell& cell) override;
  void scrolled(int foreground, int background) override;
  void beeped() override;
  void present(ScreenPosition cursor) override;

  // Plain text is about to be written at the cursor: the attributes go back to
  // the terminal's own, and the terminal's cursor no longer is where we left it.
  void plainOutputFollows();
  // Leaves the terminal as found: attributes reset and the cursor shown where the
  // last output left it. Does nothing when nothing has been drawn since.
  void release();
  // The codes that release() sends, for an end that cannot wait for it.
  static std::string_view releaseCodes();

 private:
  void begin();
  void sendHeldCell();
  void moveCursor(ScreenPosition to);
  void useColours(int foreground, int background);
  void appendCellGlyph(unsigned char character);
  void flush();

  ScreenSize size_;
  GlyphEncoding encoding_;
  ByteSink& terminal_;
  bool colours_;
  Text pending_;
  bool drawing_ = false;  // the cursor is hidden and attributes may be set
  bool drawnSincePresent_ = false;
  std::optional<ScreenPosition> terminalCursor_;  // nothing while unknown or past the edge
  std::optional<int> attributes_;  // the SGR in force, as foreground + 32 * background
  // The cell written last, not yet among the pending codes: a cell written over
  // and over before anything else is drawn (the spinner's) is sent once, as it
  // ends up, rather than once for every turn.
  struct HeldCell {
    ScreenPosition at;
    ScreenCell cell;
  };
  std::optional<HeldCell> heldCell_;
};

}  // namespace zel
