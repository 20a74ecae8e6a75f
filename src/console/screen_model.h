// The text-mode screen in memory: C by R cells of CP437 characters with their
// colours, the cursor, and the rules by which written text fits, wraps and
// scrolls. Rows 1 to R - 1 scroll; row R is never moved and nothing but the
// blanks of clearing is put there by a line end or a scroll.
#pragma once

#include <vector>

#include "console/screen.h"

namespace zel {

struct ScreenCell {
  unsigned char character = ' ';
  int foreground = colour::kLightGrey;
  int background = colour::kBlack;
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

// Told of every change of the model, to show it on the host.
class ScreenRenderer {
 public:
  virtual ~ScreenRenderer() = default;
  // Every cell became a blank in these colours.
  virtual void cleared(int foreground, int background) = 0;
  virtual void cellWritten(ScreenPosition at, const ScreenCell& cell) = 0;
  // Rows 1 to R - 1 moved up by one; row R - 1 became blanks in these colours.
  virtual void scrolled(int foreground, int background) = 0;
  virtual void beeped() = 0;
  // The end of one screen text: show it, with the cursor at `cursor`.
  virtual void present(ScreenPosition cursor) = 0;
};

class ScreenModel final : public Screen {
 public:
  // A screen of `size` (at least 1 column and 2 rows) whose cells start as blanks
  // in light grey on black, with the cursor at `cursor` and the colours 7 on 0.
  // `renderer`, when given, is told of every change and must outlive the model.
  // Throws RunError 5 for a size or cursor that does not fit.
  ScreenModel(ScreenSize size, ScreenPosition cursor, ScreenRenderer* renderer = nullptr);

  void clearScreen() override;
  void setColours(int foreground, int background) override;
  void setForeground(int foreground) override;
  void write(const Text& text) override;
  void writeLine(const Text& text) override;
  // The cursor, or, past the edge, column 1 of the row the next character goes to.
  ScreenPosition cursorPosition() const override;
  // Throws RunError 5 outside rows 1 to R and columns 1 to C.
  void moveTo(ScreenPosition position) override;
  void present() override;

  ScreenSize size() const { return size_; }
  // The cursor itself, column C + 1 included.
  ScreenPosition cursor() const { return cursor_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  const ScreenCell& cell(int row, int column) const;
  // The characters of one row, all C of them.
  Text rowText(int row) const;

 private:
  ScreenCell& at(int row, int column);
  void put(unsigned char byte);
  void putCharacter(unsigned char character);
  void tab();
  void lineEnd();
  void scroll();

  ScreenSize size_;
  ScreenPosition cursor_;
  int foreground_ = colour::kLightGrey;
  int background_ = colour::kBlack;
  std::vector<ScreenCell> cells_;
  ScreenRenderer* renderer_;
};

}  // namespace zel
