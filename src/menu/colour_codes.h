// Colour codes in each dialect's own form, and the configured codes put into the
// form of the dialect that shows them.
#pragma once

#include "bbsinput/dialect.h"
#include "foundation/text/text.h"

namespace zel {

// The code that gives a PC text attribute, background and foreground 0-15 each,
// in the dialect's own form (dialect_table.h). Values outside 0-15 are taken
// modulo 16.
Text colourCode(Dialect dialect, int background, int foreground);

// A configured display code (ZEL.CFG lines 3-15) as the dialect writes it. kPipe
// and kAnsi translate every PCB attribute ("@X" or "@x" and two hexadecimal
// digits) and every default-dialect one ("@", two hexadecimal digits, "@") and
// copy the rest; kPcb and kDefault copy the whole code.
Text dialectCode(Dialect dialect, const Text& configured);

// Whether `configured`, as dialectCode gives it, holds at least one display code
// of the dialect: kPcb "@X" and two hexadecimal digits or an "@" code such as
// "@CLS@"; kDefault an "@" code ("@0B@", "@CLS@"); kPipe "|" and two digits or
// capitals ("|11", "|CL"); kAnsi an escape sequence. A line without one is
// written into the menu as plain text.
bool holdsDisplayCode(Dialect dialect, const Text& configured);

// `configuration` with the display codes of lines 3-15 in the dialect's form.
Configuration withCodesInDialectForm(const Configuration& configuration, Dialect dialect);

}  // namespace zel
