// ZEL.CFG as zel-setup reads and writes it: every line by zel's own line rules,
// and the whole file replaced at once with CR LF line ends. Every command that
// changes ZEL.CFG does so here, under the one lock its writers take turns on.
#pragma once

#include <functional>
#include <vector>

#include "foundation/text/text.h"

namespace zel {

// Every line of zelDirectory + "\ZEL.CFG" as zel's line reader yields them (a
// line ends at a carriage return; a lone line feed stays in the line), at most
// `mostLines`. Throws the reader's RunErrors (53 missing, 76 missing directory,
// ...), naming the file.
std::vector<Text> readConfigurationLines(const Text& zelDirectory, std::size_t mostLines = 1000);

// Replaces ZEL.CFG of `zelDirectory` with the lines `lines` makes, each ended by
// CR LF: written beside the old file and renamed over it, so a run reads the old
// file or the new one, never half of one. `lines` is asked for once this writer
// has its turn on the lock every writer of ZEL.CFG takes (see below) and may do
// more under it, or refuse, which leaves ZEL.CFG as it was. It is never
// rewritten in place: where the new file cannot be made beside it (a leftover of
// another user in the way, a directory that takes no new file), nothing is
// written and the refusal says what to do. Throws SetupFailure for those, and
// the writer's RunErrors.
void writeConfigurationLines(const Text& zelDirectory,
                             const std::function<std::vector<Text>()>& lines);

// The same with the lines `edit` makes of the lines ZEL.CFG holds, read once
// every other writer of the file has finished: the writers take turns on a lock
// of the new file, so that edits made at once all take effect. `edit` may
// refuse, which changes nothing. Throws as readConfigurationLines and
// writeConfigurationLines do.
void editConfigurationLines(const Text& zelDirectory,
                            const std::function<std::vector<Text>(const std::vector<Text>&)>& edit);

}  // namespace zel
