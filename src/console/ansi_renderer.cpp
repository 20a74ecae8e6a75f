#include "console/ansi_renderer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <string>

namespace zel {
namespace {

constexpr char kBell = '\a';
constexpr const char* kCsi = "\x1b[";
constexpr const char* kIndex =
    "\x1b"
    "D";  // moves down, scrolling at the region's bottom
constexpr const char* kHideCursor = "\x1b[?25l";
constexpr const char* kResetAttributes = "\x1b[0m";
constexpr const char* kRelease = "\x1b[0m\x1b[?25h";  // attributes reset, cursor shown
constexpr const char* kEraseScreen = "\x1b[2J";
constexpr const char* kEraseLine = "\x1b[2K";
constexpr const char* kResetScrollRegion = "\x1b[r";

// Text-mode colours 0-7 are black, blue, green, cyan, red, magenta, brown, grey;
// the terminal's palette has red and blue, yellow and cyan the other way round.
constexpr std::array<int, 8> kTerminalColour = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kForegroundBase = 30;
constexpr int kBrightForegroundBase = 90;
constexpr int kBackgroundBase = 40;
constexpr int kBlink = 5;

// A control byte sent as it is would act on the terminal instead of showing.
constexpr char kUnshowable = '?';

void appendNumber(Text& text, int value) {
  char digits[12];
  auto* const end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  text.append(digits, end);
}

}  // namespace

AnsiRenderer::AnsiRenderer(ScreenSize size, GlyphEncoding encoding, ByteSink& terminal,
                           bool colours)
    : size_(size), encoding_(encoding), terminal_(terminal), colours_(colours) {}

void AnsiRenderer::cleared(int foreground, int background) {
  sendHeldCell();
  begin();
  // Terminals erase in the current background, as the text-mode screen does.
  useColours(foreground, background);
  pending_ += kEraseScreen;
  moveCursor({1, 1});
}

void AnsiRenderer::cellWritten(ScreenPosition at, const ScreenCell& cell) {
  if (heldCell_ && !(heldCell_->at == at)) sendHeldCell();
  begin();
  heldCell_ = HeldCell{at, cell};
}

void AnsiRenderer::sendHeldCell() {
  if (!heldCell_) return;
  const ScreenPosition at = heldCell_->at;
  const ScreenCell& cell = heldCell_->cell;
  moveCursor(at);
  useColours(cell.foreground, cell.background);
  appendCellGlyph(cell.character);
  // After the last column the terminal waits to wrap; we never let it, and place
  // the cursor ourselves before the next character.
  if (at.column < size_.columns) {
    terminalCursor_ = ScreenPosition{at.row, at.column + 1};
  } else {
    terminalCursor_.reset();
  }
  heldCell_.reset();
}

void AnsiRenderer::scrolled(int foreground, int background) {
  sendHeldCell();
  begin();
  useColours(foreground, background);
  const int lastScrolled = size_.rows - 1;
  if (lastScrolled < 2) {
    // A region needs two rows: the one scrolling row is simply blanked.
    moveCursor({1, 1});
    pending_ += kEraseLine;
    return;
  }
  pending_ += kCsi;
  pending_ += "1;";
  appendNumber(pending_, lastScrolled);
  pending_ += 'r';
  terminalCursor_.reset();
  moveCursor({lastScrolled, 1});
  pending_ += kIndex;
  // Resetting the region at once leaves the terminal sound however the run ends.
  pending_ += kResetScrollRegion;
  terminalCursor_.reset();
}

void AnsiRenderer::beeped() {
  sendHeldCell();
  begin();
  pending_ += kBell;
}

void AnsiRenderer::present(ScreenPosition cursor) {
  sendHeldCell();
  if (drawnSincePresent_) {
    moveCursor({cursor.row, std::min(cursor.column, size_.columns)});
    drawnSincePresent_ = false;
  }
  flush();
}

void AnsiRenderer::plainOutputFollows() {
  sendHeldCell();
  if (attributes_) {
    pending_ += kResetAttributes;
    attributes_.reset();
  }
  terminalCursor_.reset();
  flush();
}

void AnsiRenderer::release() {
  sendHeldCell();
  if (drawing_) {
    pending_ += kRelease;
    drawing_ = false;
    attributes_.reset();
  }
  flush();
}

std::string_view AnsiRenderer::releaseCodes() { return kRelease; }

void AnsiRenderer::begin() {
  if (!drawing_) {
    pending_ += kHideCursor;
    drawing_ = true;
  }
  drawnSincePresent_ = true;
}

void AnsiRenderer::moveCursor(ScreenPosition to) {
  if (terminalCursor_ == to) return;
  pending_ += kCsi;
  appendNumber(pending_, to.row);
  pending_ += ';';
  appendNumber(pending_, to.column);
  pending_ += 'H';
  terminalCursor_ = to;
}

void AnsiRenderer::useColours(int foreground, int background) {
  if (!colours_) return;
  const int wanted = foreground + 32 * background;
  if (attributes_ == wanted) return;
  const int shown = foreground % 16;
  const int code =
      shown < 8 ? kForegroundBase + kTerminalColour[static_cast<std::size_t>(shown)]
                : kBrightForegroundBase + kTerminalColour[static_cast<std::size_t>(shown - 8)];
  pending_ += kCsi;
  pending_ += "0;";
  appendNumber(pending_, code);
  pending_ += ';';
  appendNumber(pending_,
               kBackgroundBase + kTerminalColour[static_cast<std::size_t>(background % 8)]);
  if (foreground >= 16) {
    pending_ += ';';
    appendNumber(pending_, kBlink);
  }
  pending_ += 'm';
  attributes_ = wanted;
}

void AnsiRenderer::appendCellGlyph(unsigned char character) {
  if (encoding_ == GlyphEncoding::kUtf8) {
    appendUtf8(pending_, cp437Glyph(character));
  } else if (character < 32 || character == 127) {
    pending_ += character == 0 ? ' ' : kUnshowable;
  } else if (encoding_ == GlyphEncoding::kAscii) {
    pending_ += asciiStandIn(character);
  } else {
    pending_ += static_cast<char>(character);
  }
}

void AnsiRenderer::flush() {
  if (pending_.empty()) return;
  terminal_.write(pending_);
  pending_.clear();
}

}  // namespace zel
