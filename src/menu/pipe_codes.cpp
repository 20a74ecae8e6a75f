/*
 * Writes a text attribute as pipe colour codes, recognises such codes in a text, and reads them
 * back into actions for a menu file. The reader keeps the colour as one attribute number, with the
 * foreground in the low four bits and the background in the three above. It is stricter than
 * pipeCodeAt about what counts as a code.
 */
#include "menu/pipe_codes.h"

namespace zel {
namespace {

Text twoDecimalDigits(int value) {
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

bool isPipeCodeByte(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The colour numbers a pipe code may give: 16 foregrounds, then 8 backgrounds.
constexpr int kPipeColours = 24;

}  // namespace

Text pipeColourCode(int background, int foreground) {
  // The remainder drops a background's brightness bit, so 9 gives "|17" just as 1 does.
  return "|" + twoDecimalDigits(foreground) + "|" + twoDecimalDigits(16 + background % 8);
}

bool pipeCodeAt(const Text& code, std::size_t at) {
  // The length test comes before the two reads, so a "|1" at the end of the text is no code.
  return code[at] == '|' && at + 2 < code.size() && isPipeCodeByte(code[at + 1]) &&
         isPipeCodeByte(code[at + 2]);
}

std::optional<ReadCode> readPipeCode(std::string_view rest, int colour) {
  using Kind = ReadCode::Kind;
  if (rest.empty() || rest[0] != '|') return std::nullopt;
  if (startsWithCode(rest, kPipeClearScreen))
    return ReadCode{Kind::kClearScreen, std::string_view(kPipeClearScreen).size(), 0};
  if (startsWithCode(rest, kPipePause))
    return ReadCode{Kind::kPageBreak, std::string_view(kPipePause).size(), 0};
  if (startsWithCode(rest, kPipePauseOff))
    return ReadCode{Kind::kDropped, std::string_view(kPipePauseOff).size(), 0};
  if (rest.size() < 3 || !isDigit(rest[1]) || !isDigit(rest[2])) return std::nullopt;
  const int number = (rest[1] - '0') * 10 + (rest[2] - '0');
  // "|24" to "|99" are no colours here, although pipeCodeAt accepts their shape.
  if (number >= kPipeColours) return std::nullopt;
  // Replaces one half of the attribute and keeps the other: with colour 0x07, "|17" gives 0x17,
  // and "|14" after it gives 0x1E.
  return ReadCode{Kind::kColour, 3,
                  number < 16 ? (colour & ~0x0F) | number : (colour & ~0x70) | (number - 16) << 4};
}

}  // namespace zel
