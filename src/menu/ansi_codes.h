// The ANSI dialect's codes: escape sequences, which any board can show.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "foundation/text/text.h"
#include "menu/display_code.h"

namespace zel {

inline constexpr char kAnsiEscape = '\x1B';
// An ANSI file's start: reset, clear and home.
inline constexpr char kAnsiFileStart[] = "\x1B[0m\x1B[2J\x1B[H";

// The ANSI number of a PC colour 0-7 (ANSI counts red before blue, the PC blue
// before red). The map is its own inverse, so it also gives the PC colour of an
// ANSI number.
int ansiColourNumber(int colour);

// ESC "[0;" ["1;" for f >= 8] ["5;" for b >= 8] "3" f' ";4" b' "m", f' and b' the
// ANSI numbers of f mod 8 and b mod 8: (0, 15) -> ESC "[0;1;37;40m".
Text ansiColourCode(int background, int foreground);

// Whether an escape sequence begins at `at`.
bool ansiCodeAt(const Text& code, std::size_t at);

// An ANSI file read back: ESC "[", digits and ";", then the final byte. A colour
// change or "2J" shows; any other sequence (the cursor moves of the file's own
// start) is dropped.
std::optional<ReadCode> readAnsiCode(std::string_view rest, int colour);

}  // namespace zel
