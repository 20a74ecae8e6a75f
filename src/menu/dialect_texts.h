// The display codes that differ between the two BBS families. Everything else in
// the menu (layout, box characters, configured codes) is the same for both.
#pragma once

#include "bbsinput/dialect.h"
#include "foundation/text.h"

namespace zel {

// The menu file begins with this, without a line end, in both dialects.
inline constexpr char kClearScreenCode[] = "@CLS@";

// Ends the title, border, heading and row lines: "@X0F" or "@0F@".
Text resetCode(Dialect dialect);
// The first title line up to the configured title code.
Text titlePrefix(Dialect dialect);
// The second title line, ending in our contact number (none, so in one blank).
Text creditLine(Dialect dialect);
// The line after each full page: "@MORE@" or "@PAUSE@".
Text pauseLine(Dialect dialect);

}  // namespace zel
