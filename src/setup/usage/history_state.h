// What zel-setup check and zel-setup history say of a directory's usage history:
// whether it is on, what USAGE.LOG holds, and what is wrong with it.
#pragma once

#include <vector>

#include "bbsinput/named_settings.h"
#include "foundation/text/text.h"
#include "setup/check_report.h"

namespace zel {

// The named settings of zelDirectory's ZEL.CFG; none when it has no ZEL.CFG.
// Throws the reader's RunErrors.
std::vector<NamedSetting> namedSettingsOf(const Text& zelDirectory);

// Refuses a USAGE.LOG of zelDirectory that is there and is no regular file (a
// directory, a FIFO, a device), saying what it is: no reader can take lines from
// it, and a run that keeps the history stops on it. Nothing is read.
void refuseHistoryOfNoFile(const Text& zelDirectory);

// The findings on the history, the first of them its state: on or off, and the
// uses USAGE.LOG holds from when to when. Texts in UTF-8. Throws the read codes
// of a history that is there but cannot be read.
std::vector<Finding> historyFindings(const Text& zelDirectory,
                                     const std::vector<NamedSetting>& settings);

}  // namespace zel
