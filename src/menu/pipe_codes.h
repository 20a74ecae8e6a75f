// The pipe dialect's codes: "|" and two decimal digits for a colour ("|15|16"),
// two capitals for the others ("|CL" clears, "|PA" pauses, "|PO" stops the pause).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "foundation/text/text.h"
#include "menu/display_code.h"

namespace zel {

inline constexpr char kPipeClearScreen[] = "|CL";
inline constexpr char kPipePause[] = "|PA";
inline constexpr char kPipePauseOff[] = "|PO";

// "|" + f + "|" + (16 + b mod 8), two decimal digits each: (0, 15) -> "|15|16".
Text pipeColourCode(int background, int foreground);

// Whether "|" and two digits or capitals ("|11", "|CL") begin at `at`.
bool pipeCodeAt(const Text& code, std::size_t at);

// A pipe menu file read back: "|CL", "|PA", "|PO" (dropped); "|00" to "|15" set
// the foreground, "|16" to "|23" the background. Clear, pause and pause-off in
// any case.
std::optional<ReadCode> readPipeCode(std::string_view rest, int colour);

}  // namespace zel
