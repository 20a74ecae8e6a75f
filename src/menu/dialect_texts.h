// The display codes that differ between the BBS families, as their rows in
// dialect_table.h give them. Everything else in the menu (layout, box
// characters, configured codes) is the same for all of them.
#pragma once

#include "bbsinput/dialect.h"
#include "foundation/text/text.h"

namespace zel {

// What the menu file begins with, without a line end: "@CLS@", "|CL", or for
// kAnsi the reset, clear and home sequences.
Text fileStart(Dialect dialect);
// Ends the title, border, heading and row lines: bright white on black.
Text resetCode(Dialect dialect);
// What both title lines begin with: "@POFF@" or "@NOPAUSE@", the "@" dialects'
// code that stops the pause; the pipe dialect's "|PO" does the same; an ANSI file
// has none.
Text titleLineStart(Dialect dialect);
// The first title line up to the configured title code.
Text titlePrefix(Dialect dialect);
// The second title line, ending in our contact number (none, so in one blank).
Text creditLine(Dialect dialect);
// The line after each full page: "@MORE@", "@PAUSE@" or "|PA". Empty for kAnsi,
// whose pages end with their bottom border alone.
Text pauseLine(Dialect dialect);

}  // namespace zel
