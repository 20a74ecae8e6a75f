#include "history/usage_history.h"

#include "foundation/files/locked_line_file.h"
#include "foundation/run_error.h"
#include "foundation/text/text_parts.h"

namespace zel {

std::uint64_t appendUsageHistory(const Text& zelDirectory, const UsageUse& use,
                                 const WrittenNames& written) {
  const Text path = usageHistoryPath(zelDirectory);
  std::uint64_t length = 0;
  workingOnFile(path, [&] {
    const Text line = usageLineText(use);
    LockedLineFile history;
    history.open(path, written);
    history.appendLine(line, kUsageHistoryHeading);
    length = history.size();
    history.close();
  });
  return length;
}

}  // namespace zel
