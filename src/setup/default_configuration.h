// The ZEL.CFG that init writes: the dialect word, the menu file, a set of display
// codes that reads well on a black screen, and the caller file's layout if asked.
#pragma once

#include <optional>
#include <vector>

#include "bbsinput/caller_layout.h"
#include "bbsinput/dialect.h"
#include "foundation/text.h"

namespace zel {

// The fifteen lines of ZEL.CFG, in file order, without line ends, and a sixteenth
// naming the caller layout when there is one.
std::vector<Text> defaultConfigurationLines(
    Dialect dialect, const Text& menuFile,
    const std::optional<CallerFileLayout>& callerLayout = std::nullopt);

}  // namespace zel
