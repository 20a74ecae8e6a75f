// Colour codes in each dialect's own form, and the configured codes put into the
// form of the dialect that shows them.
#pragma once

#include <cstddef>
#include <optional>

#include "bbsinput/dialect.h"
#include "foundation/text/text.h"

namespace zel {

// The code that gives a PC text attribute, background and foreground 0-15 each:
//   kPcb      "@X" + b + f in hexadecimal           (0, 15) -> "@X0F"
//   kDefault  "@" + b + f in hexadecimal + "@"      (0, 15) -> "@0F@"
//   kPipe     "|" + f + "|" + (16 + b mod 8), two decimal digits each  -> "|15|16"
//   kAnsi     ESC "[0;" ["1;" for f >= 8] ["5;" for b >= 8] "3" f' ";4" b' "m",
//             f' and b' the ANSI numbers of f mod 8 and b mod 8   -> ESC "[0;1;37;40m"
// Values outside 0-15 are taken modulo 16.
Text colourCode(Dialect dialect, int background, int foreground);

struct TextAttribute {
  int background;  // 0-15
  int foreground;  // 0-15
};

// The attribute of an "@X0F" (or "@x0F") or "@0F@" at `at`, both four bytes long;
// nothing when no such code begins there.
std::optional<TextAttribute> attributeCodeAt(const Text& text, std::size_t at);

// The ANSI number of a PC colour 0-7 (ANSI counts red before blue, the PC blue
// before red). The map is its own inverse, so it also gives the PC colour of an
// ANSI number.
int ansiColourNumber(int colour);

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
