// The ZEL.CFG that init writes: the dialect word, the menu file, a set of display
// codes that reads well on a black screen, the caller file's layout if asked, and
// the usage history switched on.
#pragma once

#include <optional>
#include <vector>

#include "bbsinput/caller_layout.h"
#include "bbsinput/dialect.h"
#include "foundation/text/text.h"

namespace zel {

// The lines of ZEL.CFG, in file order, without line ends: fifteen, a sixteenth
// naming the caller layout (empty when there is none) and HISTORY=ON.
std::vector<Text> defaultConfigurationLines(
    Dialect dialect, const Text& menuFile,
    const std::optional<CallerFileLayout>& callerLayout = std::nullopt);

}  // namespace zel
