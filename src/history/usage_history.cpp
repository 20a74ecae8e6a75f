/*
 * Adds a line for a use or for a visit's end to the history, both through one helper that opens
 * the file, appends and closes it.
 */
#include "history/usage_history.h"

#include "foundation/files/locked_line_file.h"
#include "foundation/run_error.h"
#include "foundation/text/text_parts.h"

namespace zel {

namespace {

std::uint64_t appendHistoryLine(const Text& zelDirectory, const Text& line,
                                const WrittenNames& written) {
  const Text path = usageHistoryPath(zelDirectory);
  std::uint64_t length = 0;
  workingOnFile(path, [&] {
    LockedLineFile history;
    history.open(path, written);
    history.appendLine(line, kUsageHistoryHeading);
    // Read before close(): once the file is let go, another run may append, and the length would
    // count its line too.
    length = history.size();
    history.close();
  });
  return length;
}

}  // namespace

std::uint64_t appendUsageHistory(const Text& zelDirectory, const UsageUse& use,
                                 const WrittenNames& written) {
  return appendHistoryLine(zelDirectory, usageLineText(use), written);
}

void appendVisitEnd(const Text& zelDirectory, const VisitEnd& end, const WrittenNames& written) {
  appendHistoryLine(zelDirectory, visitEndLineText(end), written);
}

}  // namespace zel
