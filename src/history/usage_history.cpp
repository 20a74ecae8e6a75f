#include "history/usage_history.h"

#include "foundation/files/locked_line_file.h"
#include "foundation/run_error.h"
#include "foundation/text/text_parts.h"

namespace zel {

void appendUsageHistory(const Text& zelDirectory, const UsageUse& use,
                        const WrittenNames& written) {
  const Text path = usageHistoryPath(zelDirectory);
  workingOnFile(path, [&] {
    const Text line = usageLineText(use);
    LockedLineFile history;
    history.open(path, written);
    history.appendLine(line, kUsageHistoryHeading);
    history.close();
  });
}

}  // namespace zel
