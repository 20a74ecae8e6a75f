// What the dialects' own code files share: a display code read back from a menu
// file, as a board acts on it, and the small parsers every family of codes needs.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "foundation/text/text.h"

namespace zel {

// Light grey on black: the colours a caller's screen starts in.
inline constexpr int kStartColour = 0x07;
inline constexpr int kBlinking = 0x80;

// A display code at the start of a menu file's rest, and what it does there.
struct ReadCode {
  enum class Kind {
    kColour,       // the text attribute from here on is `colour`
    kClearScreen,  // the screen is cleared
    kPageBreak,    // the caller is asked for a key (the line end after it goes with it)
    kDropped,      // a code that shows nothing
  };
  Kind kind = Kind::kDropped;
  std::size_t length = 0;  // the code's bytes
  int colour = 0;          // kColour: foreground 0-15, background in bits 4-6, blinking in bit 7
};

// The code a dialect's menu file holds at the start of `rest`, given the colour
// in force (pipe and ANSI codes change only a part of it); nothing when `rest`
// begins with a byte to show.
using CodeReader = std::optional<ReadCode> (*)(std::string_view rest, int colour);

// Whether `rest` begins with `code`, the letters of `rest` in either case.
bool startsWithCode(std::string_view rest, std::string_view code);

std::optional<int> hexValue(char c);

}  // namespace zel
