#include "history/usage_history.h"

#include "foundation/files/locked_line_file.h"
#include "foundation/run_error.h"
#include "foundation/text/text_parts.h"

namespace zel {

namespace {

void appendHistoryLine(const Text& zelDirectory, const Text& line, const WrittenNames& written) {
  const Text path = usageHistoryPath(zelDirectory);
  workingOnFile(path, [&] {
    LockedLineFile history;
    history.open(path, written);
    history.appendLine(line, kUsageHistoryHeading);
    history.close();
  });
}

}  // namespace

void appendUsageHistory(const Text& zelDirectory, const UsageUse& use,
                        const WrittenNames& written) {
  appendHistoryLine(zelDirectory, usageLineText(use), written);
}

void appendVisitEnd(const Text& zelDirectory, const VisitEnd& end, const WrittenNames& written) {
  appendHistoryLine(zelDirectory, visitEndLineText(end), written);
}

}  // namespace zel
