// The ZEL.CFG that init writes: the dialect word, the menu file and a set of
// display codes that reads well on a black screen.
#pragma once

#include <vector>

#include "bbsinput/dialect.h"
#include "foundation/text.h"

namespace zel {

// The fifteen lines of ZEL.CFG, in file order, without line ends.
std::vector<Text> defaultConfigurationLines(Dialect dialect, const Text& menuFile);

}  // namespace zel
