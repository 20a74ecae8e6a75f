// What zel-setup says of each failure code, in one table: what went wrong with
// the file a message names, and what the code means for a sysop, with its
// likely causes in ZEL.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/run_error.h"
#include "foundation/text/text.h"

namespace zel {

// What the sysop can do about a failure of a file primitive; for a code without
// words of its own, its standard wording and number.
std::string whatWentWrong(std::uint16_t code);

// One paragraph in plain words, without line ends, for every code zel can log;
// a code zel never raises gets its standard wording and a pointer to the disk.
Text explanationOf(std::uint16_t code);

// The message for a failing file operation on `fileName`: the file as the host
// names it, what went wrong and what to do.
std::string fileFailureMessage(std::uint16_t code, const std::string& fileName);

// The message of a failure: for a display file that its setting may not name
// (menu/display_targets.h) the setting and the file, else fileFailureMessage.
std::string failureMessage(const RunError& failure);

}  // namespace zel
