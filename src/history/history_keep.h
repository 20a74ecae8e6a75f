// Dropping the older part of the usage history while runs go on appending to it.
#pragma once

#include "foundation/text/text.h"

namespace zel {

struct KeptHistory {
  long kept = 0;          // use lines kept, in their order and bytes
  long dropped = 0;       // use lines of days before the first kept one
  long damaged = 0;       // lines that were no use line, a cut last line included
  bool replaced = false;  // false: nothing was to go, and the file is as it was
};

// Rewrites the history of zelDirectory without the use lines of days before
// `firstKeptDay` (calendar.h) and without damaged lines, under the history's
// lock, so that no run appends meanwhile and none is lost: the new file is made
// to last and renamed into place before the lock goes, and a run that waited
// appends to it. The heading is written first. `format` tells whether the file
// names a format this program does not know: then it is refused and left alone.
// Throws 53 for a missing history (nothing is created), and the codes of
// LockedLineFile, each naming the history.
KeptHistory keepUsageHistory(const Text& zelDirectory, long firstKeptDay, int& format);

}  // namespace zel
