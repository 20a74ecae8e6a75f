// The usage history: USAGE.LOG in the ZEL directory, one line for each use a run
// counts (usage_line.h), appended by the run after its record update and before
// the menu.
#pragma once

#include <cstdint>

#include "foundation/files/written_names.h"
#include "foundation/text/text.h"
#include "foundation/zel_files.h"
#include "history/usage_line.h"

namespace zel {

// Appends the use's line to the history under the history's own lock, the
// heading first into an empty one, and makes it last before it returns (the
// directory too when the file is new). Throws the RunErrors of LockedLineFile,
// naming the history: the name codes, 75, 76, 70 (held), 61.
// `written`: the command line's names, when it named the directory. Returns the
// history's length after the line: of runs that append while they hold ZEL.DAT's
// whole-file lock, a later one's is always greater.
std::uint64_t appendUsageHistory(const Text& zelDirectory, const UsageUse& use,
                                 const WrittenNames& written = {});

// Appends the end line of a visit (usage_line.h) in the same way, under the same
// lock; the same failures.
void appendVisitEnd(const Text& zelDirectory, const VisitEnd& end,
                    const WrittenNames& written = {});

}  // namespace zel
