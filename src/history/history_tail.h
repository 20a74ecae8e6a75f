// The usage history read from its end back, for what lies in its last days: the
// latest uses and the counts of a recent period cost what those days hold, not
// what the whole file holds.
#pragma once

#include <functional>

#include "foundation/files/written_names.h"
#include "foundation/text/text.h"
#include "history/usage_line.h"

namespace zel {

// Calls `use` for each use line of the history at `path`, the last first, until it
// returns false or the first line is reached. The views are valid during the call
// only. A last line without its line end (a run writing it, or a power cut) is
// skipped, as are lines that are no use line. Throws 53 for a missing history and
// the other open and read codes.
void forEachUseFromEnd(const Text& path, const std::function<bool(const UsageLineView&)>& use,
                       const WrittenNames& written = {});

}  // namespace zel
