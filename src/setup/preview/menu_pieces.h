// A doors menu file taken apart into what a BBS does with it, whichever dialect
// wrote it.
#pragma once

#include <vector>

#include "foundation/text/text.h"

namespace zel {

struct MenuPiece {
  enum class Kind {
    kText,         // CP437 bytes to show
    kLineEnd,      // CR LF, a lone CR or a lone LF
    kColour,       // the text attribute from here on
    kClearScreen,  // "@CLS@", "|CL" or ESC "[2J"
    kPageBreak,    // "@MORE@", "@PAUSE@" or "|PA" (with the line end after it)
  };
  Kind kind = Kind::kText;
  Text text;       // kText
  int colour = 0;  // kColour: foreground 0-15, background in bits 4-6, blinking in bit 7
};

// The file's dialect is told by its start: "|CL" for pipe codes, ESC for an ANSI
// file, else "@" codes of both "@" dialects, in either case. Pipe files: "|CL",
// "|PA", "|PO" (dropped) and "|" with two digits 00-23. ANSI files: colour
// sequences, ESC "[2J" as a clear; other sequences are dropped. "@" files:
// "@CLS@", "@MORE@", "@PAUSE@", attributes "@X0B" and "@0B@"; "@POFF@" and
// "@NOPAUSE@" are dropped. Any other code character is text. The data ends at
// the first 0x1A, so an ANSI file's SAUCE record is never shown.
std::vector<MenuPiece> menuPieces(const Text& menu);

}  // namespace zel
