/*
 * Writes PC colours as ANSI escape sequences and reads such sequences back. An attribute keeps the
 * foreground in its low four bits and the background colour in bits 4 to 6, with blinking as a
 * flag of its own. The reader changes the colour it is given, so that must be the one in force
 * before the sequence.
 */
#include "menu/ansi_codes.h"

#include <algorithm>

namespace zel {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The attribute after the parameters of an SGR sequence ("0;1;36;40").
int afterSelectGraphic(int colour, std::string_view parameters) {
  for (;;) {
    const std::size_t end = std::min(parameters.find(';'), parameters.size());
    // An empty parameter counts as 0, so ESC "[m" resets the colour. In "0;1;36;40", 1 sets 0x08,
    // 36 turns ANSI 6 into PC 3, making foreground 0x0B, and 40 makes the background 0.
    int value = 0;
    for (const char c : parameters.substr(0, end)) value = value * 10 + (c - '0');
    if (value == 0) colour = kStartColour;
    if (value == 1) colour |= 0x08;
    if (value == 22) colour &= ~0x08;
    if (value == 5) colour |= kBlinking;
    if (value == 25) colour &= ~kBlinking;
    if (value >= 30 && value <= 37) colour = (colour & ~0x07) | ansiColourNumber(value - 30);
    if (value >= 40 && value <= 47) colour = (colour & ~0x70) | ansiColourNumber(value - 40) << 4;
    if (end == parameters.size()) return colour;
    parameters.remove_prefix(end + 1);
  }
}

}  // namespace

int ansiColourNumber(int colour) {
  constexpr int kAnsiNumber[] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsiNumber[colour & 7];
}

Text ansiColourCode(int background, int foreground) {
  Text code{kAnsiEscape, '[', '0', ';'};
  if (foreground >= 8) code += "1;";
  if (background >= 8) code += "5;";
  return code + "3" + static_cast<char>('0' + ansiColourNumber(foreground)) + ";4" +
         static_cast<char>('0' + ansiColourNumber(background)) + "m";
}

bool ansiCodeAt(const Text& code, std::size_t at) { return code[at] == kAnsiEscape; }

std::optional<ReadCode> readAnsiCode(std::string_view rest, int colour) {
  using Kind = ReadCode::Kind;
  if (rest.empty() || rest[0] != kAnsiEscape) return std::nullopt;
  // Only the escape byte is consumed, so the byte after it is still read.
  if (rest.size() < 2 || rest[1] != '[') return ReadCode{Kind::kDropped, 1, 0};
  std::size_t end = 2;
  while (end < rest.size() && (isDigit(rest[end]) || rest[end] == ';')) ++end;
  // A sequence cut off before its final byte is dropped to the end.
  if (end == rest.size()) return ReadCode{Kind::kDropped, end, 0};
  const std::string_view parameters = rest.substr(2, end - 2);
  if (rest[end] == 'm')
    return ReadCode{Kind::kColour, end + 1, afterSelectGraphic(colour, parameters)};
  if (rest[end] == 'J' && parameters == "2") return ReadCode{Kind::kClearScreen, end + 1, 0};
  return ReadCode{Kind::kDropped, end + 1, 0};
}

}  // namespace zel
