/*
 * Splits a line holding display codes into runs of text with one foreground each, leaving the
 * codes out. codeAt recognises a code at one position, and the foreground in force is passed into
 * it because an ANSI sequence may change only part of the colour. Backgrounds are not tracked.
 */
#include "menu/display_colours.h"

#include "menu/ansi_codes.h"
#include "menu/at_codes.h"

namespace zel {
namespace {

constexpr std::size_t kLongestWordCode = 10;  // "@NOPAUSE@" and the like
constexpr int kHighestPipeForeground = 15;
constexpr int kHighestPipeBackground = 23;

constexpr char kEscape = '\x1B';

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// What a code at `at` is: its length, and the foreground it sets (or -1).
struct Code {
  std::size_t length = 0;
  int foreground = -1;
};

// An ANSI sequence ESC "[" ... and its final byte; a colour one ("m") sets the
// foreground from `foreground` on: 0 resets to light grey, 1 makes it bright,
// 30-37 give its colour.
Code ansiCodeAt(const Text& line, std::size_t at, int foreground) {
  // A length of 0 means no code here, and the caller then takes the byte as text.
  if (at + 1 >= line.size() || line[at + 1] != '[') return {};
  std::size_t end = at + 2;
  while (end < line.size() && (isDigit(line[end]) || line[end] == ';')) ++end;
  if (end >= line.size() || line[end] < '@' || line[end] > '~') return {};
  if (line[end] != 'm') return {end - at + 1, -1};
  // Splits the foreground into its base colour and brightness, as a sequence may set either alone:
  // 12 becomes 4 and bright.
  int colour = foreground & 7;
  bool bright = foreground >= 8;
  int value = 0;
  // Runs through the final "m" so that it closes the last number as ";" does the others. With no
  // digits the value is still 0, so a bare ESC "[m" resets.
  for (std::size_t i = at + 2; i <= end; ++i) {
    if (isDigit(line[i])) {
      value = value * 10 + (line[i] - '0');
      continue;
    }
    if (value == 0) {
      colour = 7;
      bright = false;
    } else if (value == 1) {
      bright = true;
    } else if (value >= 30 && value <= 37) {
      colour = ansiColourNumber(value - 30);
    }
    value = 0;
  }
  return {end - at + 1, colour + (bright ? 8 : 0)};
}

Code codeAt(const Text& line, std::size_t at, int foreground) {
  if (line[at] == kEscape) return ansiCodeAt(line, at, foreground);
  if (line[at] == '@') {
    if (const auto attribute = attributeCodeAt(line, at)) return {4, attribute->foreground};
    // A word code: capitals between two "@".
    std::size_t end = at + 1;
    // The limit allows at most ten capitals, so a stray "@" in text doesn't start a long scan.
    while (end < line.size() && end - at <= kLongestWordCode && line[end] >= 'A' &&
           line[end] <= 'Z')
      ++end;
    if (end > at + 1 && end < line.size() && line[end] == '@') return {end - at + 1, -1};
    return {};
  }
  // Pipe numbers 0-15 set the foreground: "|11" gives 11. 16-23 are codes that leave it alone, and
  // from 24 on the bytes are text.
  if (line[at] == '|' && at + 2 < line.size()) {
    if (line[at + 1] == 'P' && line[at + 2] == 'O') return {3, -1};
    if (isDigit(line[at + 1]) && isDigit(line[at + 2])) {
      const int value = (line[at + 1] - '0') * 10 + (line[at + 2] - '0');
      if (value <= kHighestPipeForeground) return {3, value};
      if (value <= kHighestPipeBackground) return {3, -1};
    }
  }
  return {};
}

}  // namespace

std::vector<ColouredText> colouredPieces(const Text& line, int foreground) {
  std::vector<ColouredText> pieces;
  ColouredText piece{Text(), foreground};
  for (std::size_t at = 0; at < line.size();) {
    const Code code = codeAt(line, at, piece.foreground);
    if (code.length == 0) {
      piece.text += line[at++];
      continue;
    }
    at += code.length;
    // The code is dropped but the piece goes on, so text on both sides of it stays together.
    if (code.foreground < 0 || code.foreground == piece.foreground) continue;
    // Codes in a row, or one at the line's start, leave no empty piece.
    if (!piece.text.empty()) pieces.push_back(piece);
    piece = {Text(), code.foreground};
  }
  if (!piece.text.empty()) pieces.push_back(piece);
  return pieces;
}

// The last code that sets a foreground wins; without one the result is empty.
std::optional<int> foregroundOf(const Text& code) {
  std::optional<int> foreground;
  for (std::size_t at = 0; at < code.size();) {
    // Until a foreground is set, partial codes work from light grey, so ESC "[1m" alone gives 15.
    const Code found = codeAt(code, at, foreground.value_or(7));
    if (found.foreground >= 0) foreground = found.foreground;
    at += found.length == 0 ? 1 : found.length;
  }
  return foreground;
}

}  // namespace zel
