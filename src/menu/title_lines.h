// The two title lines above the menu's table and every bulletin's: ZEL's own, or
// the sysop's words from ZEL.CFG (TITLE, CREDIT) after the same first code.
#pragma once

#include "bbsinput/dialect.h"
#include "bbsinput/display_settings.h"
#include "foundation/text/text.h"

namespace zel {

// The first title line: ZEL's title prefix or titleLineStart and the sysop's
// words (their attribute codes in the dialect's form, colour_codes.h), then
// `titleCode` (already in the dialect's form) and the reset code.
Text firstTitleLine(Dialect dialect, const DisplayWords& words, const Text& titleCode);

// The second title line: ZEL's credit line, or titleLineStart and the sysop's words.
Text secondTitleLine(Dialect dialect, const DisplayWords& words);

}  // namespace zel
