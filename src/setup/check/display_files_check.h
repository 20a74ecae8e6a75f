// What zel-setup check says of the display files beside the menu that ZEL.CFG
// names: whether a run can write its own (the all-time top list, the web page,
// the UTF-8 twins) and zel-setup bulletins the others, and which settings hold a
// value that zel does not take. Nothing at all for a ZEL.CFG that names none.
#pragma once

#include <vector>

#include "bbsinput/configuration.h"
#include "setup/check_report.h"

namespace zel {

// Texts in UTF-8. Throws nothing: a name that cannot be used is a finding.
std::vector<Finding> displayFileFindings(const Text& zelDirectory,
                                         const Configuration& configuration);

}  // namespace zel
