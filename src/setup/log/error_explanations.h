// What each code in ERROR.LOG means for a sysop, with its likely causes in ZEL.
#pragma once

#include <cstdint>

#include "foundation/text.h"

namespace zel {

// One paragraph in plain words, without line ends, for every code zel can log;
// a code zel never raises gets its standard wording and a pointer to the disk.
Text explanationOf(std::uint16_t code);

}  // namespace zel
