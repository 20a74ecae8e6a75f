/*
 * Sends screen text to a byte stream, gathering it until present() or the destructor writes it
 * out. The row and column are only counted, so that the fitting rule and cursorPosition() answer
 * much as a real screen would.
 */
#include "console/plain_screen.h"

#include <algorithm>

namespace zel {
namespace {

constexpr const char* kLineEnd = "\r\n";

}  // namespace

PlainScreen::PlainScreen(ByteSink& out, GlyphEncoding encoding, ScreenSize size)
    : out_(out), encoding_(encoding), size_(size) {}

PlainScreen::~PlainScreen() { present(); }

void PlainScreen::setColours(int foreground, int background) {
  checkColours(foreground, background);
  background_ = background;
}

void PlainScreen::setForeground(int foreground) { checkColours(foreground, background_); }

void PlainScreen::write(const Text& text) {
  // Past the last column the difference turns negative and is taken as 0, so any text but an empty
  // one starts a new line. At column 1 even an overlong text stays on its line.
  const long cellsLeft = std::max(0L, size_.columns - column_ + 1);
  if (static_cast<long>(text.size()) > cellsLeft && column_ != 1) lineEnd();
  // Raw bytes go as they are, without a converted copy: the spinner writes one
  // for every door.
  if (encoding_ == GlyphEncoding::kRawBytes && text.size() == 1) {
    pending_ += text.front();
  } else if (encoding_ == GlyphEncoding::kRawBytes) {
    pending_ += text;
  } else {
    pending_ += plainOutputText(text, encoding_);
  }
  // Counts the bytes of the text, not of the output: a glyph of three UTF-8 bytes is one column.
  column_ += static_cast<long>(text.size());
}

void PlainScreen::writeLine(const Text& text) {
  write(text);
  lineEnd();
}

ScreenPosition PlainScreen::cursorPosition() const {
  if (column_ <= size_.columns) return {row_, static_cast<int>(column_)};
  return {std::min(row_ + 1, size_.rows - 1), 1};
}

void PlainScreen::moveTo(ScreenPosition position) {
  if (position.row < 1 || position.row > size_.rows || position.column < 1 ||
      position.column > size_.columns) {
    throw RunError(errc::kIllegalFunctionCall);
  }
}

void PlainScreen::present() {
  if (pending_.empty()) return;
  out_.write(pending_);
  pending_.clear();
}

void PlainScreen::lineEnd() {
  pending_ += kLineEnd;
  // With 25 rows the count stops at 24, as text never runs on into the bottom row.
  row_ = std::min(row_ + 1, size_.rows - 1);
  column_ = 1;
}

}  // namespace zel
