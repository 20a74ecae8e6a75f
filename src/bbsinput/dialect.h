// The BBS family a configuration serves. It decides the spelling of the menu's
// display codes and the layout of the caller information file.
#pragma once

#include "bbsinput/configuration.h"
#include "foundation/text/text.h"

namespace zel {

// kPcb and kDefault spell "@" codes; kPipe writes pipe colour codes, kAnsi a plain
// ANSI file that any board can show.
enum class Dialect { kPcb, kDefault, kPipe, kAnsi };

// Every dialect, in the order a sysop is shown them.
inline constexpr Dialect kDialects[] = {Dialect::kPcb, Dialect::kDefault, Dialect::kPipe,
                                        Dialect::kAnsi};

// The dialect an (upper-cased) first configuration line selects: "PCB", "PIPE" or
// "ANSI" as the whole line, byte for byte; any other line is kDefault.
Dialect dialectForLine(const Text& bbsType);
Dialect dialectFor(const Configuration& configuration);

// The first line's word for each dialect: "PCB", "DEFAULT", "PIPE", "ANSI".
// dialectForLine(dialectWord(d)) is d.
Text dialectWord(Dialect dialect);
// The dialect as a sentence names it: "PCB", "default", "pipe", "ANSI".
Text dialectName(Dialect dialect);

}  // namespace zel
