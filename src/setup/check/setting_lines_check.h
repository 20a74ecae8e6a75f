// What zel-setup check says of the lines after line 16 that a run passes over
// without a word: a NAME=VALUE whose name is no setting zel knows (a slip of the
// keyboard, most often), and a TOP-PLAYERS-DOOR without the "#" that places each
// door's number.
#pragma once

#include <vector>

#include "bbsinput/configuration.h"
#include "setup/check_report.h"

namespace zel {

// Texts in UTF-8. Throws nothing.
std::vector<Finding> settingLineFindings(const Text& zelDirectory,
                                         const Configuration& configuration);

}  // namespace zel
