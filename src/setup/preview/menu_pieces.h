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

// The file's dialect is told by its start ("|CL" for pipe codes, ESC for an ANSI
// file, else "@" codes of both "@" dialects, in either case) and its codes are
// read by that dialect's reader (menu/dialect_table.h). The data ends at the
// first 0x1A, so an ANSI file's SAUCE record is never shown.
std::vector<MenuPiece> menuPieces(const Text& menu);

}  // namespace zel
