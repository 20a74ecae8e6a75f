// check's findings on the doors menu, as a run's menu writer meets it: whether
// the file can be put in place whole, rewritten in place or not written at all,
// and whether the codes and the doors fit the menu's lines.
#pragma once

#include <vector>

#include "bbsinput/configuration.h"
#include "foundation/text/text.h"
#include "setup/check_report.h"

namespace zel {

// The menu file of line 2. `directory` is the ZEL directory, for the fixes.
void checkMenuFile(const Configuration& configuration, const Text& directory, CheckReport& report);

// The menu's lines: the page header's with the codes of ZEL.CFG, and the row of
// every door of `doorTexts` (doors 1, 2, ... in order) that the menu lists.
void checkMenuLines(const Configuration& configuration, const std::vector<Text>& doorTexts,
                    const Text& directory, CheckReport& report);

}  // namespace zel
