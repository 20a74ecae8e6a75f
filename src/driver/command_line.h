// The command tail and its three parameters: DoorNumber, Path to ZEL and
// Path & CallerInfo File, separated by single blanks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/text/text.h"

namespace zel {

// The text after the program name: the arguments joined with one blank each (so
// empty arguments and a trailing blank survive), leading blanks skipped, cut at
// the first CR or NUL, a-z upper-cased.
Text commandTailFrom(const std::vector<std::string>& arguments);
// The same with every letter as written: the same length, the same blanks.
Text commandTailAsWritten(const std::vector<std::string>& arguments);

struct CommandParameters {
  Text doorText;
  Text zelDirectory;  // may be empty
  Text callerFile;    // may be empty, and may hold blanks
};

// The parameters, or nothing when the tail holds fewer than two blanks.
std::optional<CommandParameters> parseCommandTail(const Text& commandTail);

// What "zel --version" and "zel --help" print, for exactly those single
// arguments; nothing for every other command line, which is a door's.
std::optional<Text> programInformation(const std::vector<std::string>& arguments);

}  // namespace zel
