/*
 * Keeps the screen as a grid of cells with a cursor and current colours, and tells an optional
 * renderer about each change. Text passes byte by byte through put(), which either acts on a
 * control byte or stores a character; line ends, wrapping and tabs all build on putCharacter() and
 * lineEnd(). Cursor moves and colour changes are not reported by themselves: the renderer learns
 * of them with the next cell, clearing, scroll or present(). Text running on never enters the
 * bottom row, which only an explicit move can reach.
 */
#include "console/screen_model.h"

#include <algorithm>
#include <cstddef>

namespace zel {
namespace {

// The bytes that act on the screen instead of showing a glyph. ZEL's own texts
// hold none of them; a file name in an error message might.
constexpr unsigned char kBeep = 7;
constexpr unsigned char kTab = 9;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kHome = 11;
constexpr unsigned char kFormFeed = 12;
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kCursorRight = 28;
constexpr unsigned char kCursorLeft = 29;
constexpr unsigned char kCursorUp = 30;
constexpr unsigned char kCursorDown = 31;

constexpr int kTabWidth = 8;

}  // namespace

ScreenModel::ScreenModel(ScreenSize size, ScreenPosition cursor, ScreenRenderer* renderer)
    : size_(size), cursor_(cursor), renderer_(renderer) {
  // Two rows are the least that work, since running text needs one row above the bottom one.
  // Testing this first also keeps negative sizes out of the resize below.
  if (size.columns < 1 || size.rows < 2) throw RunError(errc::kIllegalFunctionCall);
  moveTo(cursor);
  cells_.resize(static_cast<std::size_t>(size.columns) * static_cast<std::size_t>(size.rows));
}

void ScreenModel::clearScreen() {
  std::fill(cells_.begin(), cells_.end(), ScreenCell{' ', foreground_, background_});
  cursor_ = {1, 1};
  if (renderer_ != nullptr) renderer_->cleared(foreground_, background_);
}

void ScreenModel::setColours(int foreground, int background) {
  checkColours(foreground, background);
  foreground_ = foreground;
  background_ = background;
}

void ScreenModel::setForeground(int foreground) { setColours(foreground, background_); }

void ScreenModel::write(const Text& text) {
  // The cursor is at most one column past the edge, so this is never negative: with 80 columns,
  // column 81 leaves 0. Control bytes count as cells too.
  const auto cellsLeft = static_cast<std::size_t>(size_.columns - cursor_.column + 1);
  if (text.size() > cellsLeft && cursor_.column != 1) lineEnd();
  for (char byte : text) put(static_cast<unsigned char>(byte));
}

void ScreenModel::writeLine(const Text& text) {
  write(text);
  lineEnd();
}

ScreenPosition ScreenModel::cursorPosition() const {
  if (cursor_.column <= size_.columns) return cursor_;
  // Tells where the next character would go without ending the line, so asking never scrolls.
  return {std::min(cursor_.row + 1, size_.rows - 1), 1};
}

void ScreenModel::moveTo(ScreenPosition position) {
  if (position.row < 1 || position.row > size_.rows || position.column < 1 ||
      position.column > size_.columns) {
    throw RunError(errc::kIllegalFunctionCall);
  }
  cursor_ = position;
}

void ScreenModel::present() {
  if (renderer_ != nullptr) renderer_->present(cursor_);
}

const ScreenCell& ScreenModel::cell(int row, int column) const {
  // Rows are stored one after another: with 80 columns, row 2, column 1 is index 80. The caller
  // must keep both numbers in range, as nothing is checked here.
  return cells_[static_cast<std::size_t>((row - 1) * size_.columns + column - 1)];
}

Text ScreenModel::rowText(int row) const {
  Text text;
  for (int column = 1; column <= size_.columns; ++column) {
    text += static_cast<char>(cell(row, column).character);
  }
  return text;
}

ScreenCell& ScreenModel::at(int row, int column) {
  return cells_[static_cast<std::size_t>((row - 1) * size_.columns + column - 1)];
}

void ScreenModel::put(unsigned char byte) {
  switch (byte) {
    case kBeep:
      if (renderer_ != nullptr) renderer_->beeped();
      return;
    case kTab:
      tab();
      return;
    case kLineFeed:
    // Each of the two is a full line end, so a carriage return followed by a line feed ends two
    // lines.
    case kCarriageReturn:
      lineEnd();
      return;
    case kHome:
      cursor_ = {1, 1};
      return;
    case kFormFeed:
      clearScreen();
      return;
    case kCursorRight:
      // From past the edge this steps back to the last column, dropping the pending wrap.
      cursor_.column = std::min(cursor_.column + 1, size_.columns);
      return;
    case kCursorLeft:
      cursor_.column = std::max(cursor_.column - 1, 1);
      return;
    case kCursorUp:
      cursor_.row = std::max(cursor_.row - 1, 1);
      return;
    case kCursorDown:
      // Never down into the bottom row, which only clearing touches.
      if (cursor_.row < size_.rows - 1) ++cursor_.row;
      return;
    default:
      putCharacter(byte);
  }
}

void ScreenModel::putCharacter(unsigned char character) {
  // The wrap waits until another character comes, so filling the last column of the last scrolling
  // row does not scroll by itself.
  if (cursor_.column > size_.columns) lineEnd();
  ScreenCell& target = at(cursor_.row, cursor_.column);
  target = {character, foreground_, background_};
  if (renderer_ != nullptr) renderer_->cellWritten(cursor_, target);
  ++cursor_.column;
}

void ScreenModel::tab() {
  // At least one blank is written: from column 1 eight of them lead to column 9, from column 8
  // just one. A tab stops at the edge and does not carry on into the next row.
  do {
    putCharacter(' ');
  } while ((cursor_.column - 1) % kTabWidth != 0 && cursor_.column <= size_.columns);
}

void ScreenModel::lineEnd() {
  if (cursor_.row < size_.rows - 1) {
    ++cursor_.row;
  } else {
    // Also brings a cursor that was moved to the bottom row back up to the row above it.
    cursor_.row = size_.rows - 1;
    scroll();
  }
  cursor_.column = 1;
}

void ScreenModel::scroll() {
  const auto rowCells = static_cast<std::ptrdiff_t>(size_.columns);
  // Points to the start of the bottom row, which stays. On a 10 by 4 screen, cells 10 to 29 move
  // to 0 to 19, and 20 to 29 are blanked.
  const auto lastScrolled = cells_.begin() + (size_.rows - 1) * rowCells;
  std::move(cells_.begin() + rowCells, lastScrolled, cells_.begin());
  std::fill(lastScrolled - rowCells, lastScrolled, ScreenCell{' ', foreground_, background_});
  if (renderer_ != nullptr) renderer_->scrolled(foreground_, background_);
}

}  // namespace zel
