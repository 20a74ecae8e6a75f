#include "history/history_keep.h"

#include <optional>

#include "foundation/files/locked_line_file.h"
#include "foundation/run_error.h"
#include "history/history_lines.h"
#include "history/usage_history.h"
#include "history/usage_line.h"

namespace zel {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

KeptHistory keepUsageHistory(const Text& zelDirectory, long firstKeptDay, int& format) {
  const Text path = usageHistoryPath(zelDirectory);
  return workingOnFile(path, [&] {
    // Opened as a reader first, so that a missing history is refused, not created.
    {
      LockedLineFile probe;
      probe.openForReading(path);
    }
    LockedLineFile history;
    history.open(path);
    KeptHistory kept;
    format = kUsageHistoryFormat;
    bool first = true;
    bool headed = false;
    // A first pass counts, so that a history with nothing to drop is left untouched.
    forEachHistoryLine(history, [&](std::string_view line, bool ended) {
      const bool isFirst = first;
      first = false;
      const std::optional<UsageLineView> use = ended ? parseUsageLine(line) : std::nullopt;
      if (!use) {
        const std::optional<int> named = ended ? usageHeadingFormat(line) : std::nullopt;
        if (isFirst && named) {
          format = *named;
          headed = true;
        } else {
          ++kept.damaged;
        }
        return;
      }
      if (use->day < firstKeptDay) {
        ++kept.dropped;
      } else {
        ++kept.kept;
      }
    });
    if (format != kUsageHistoryFormat || (kept.dropped == 0 && kept.damaged == 0 && headed)) {
      history.close();
      return kept;
    }

    history.beginReplacement();
    history.writeReplacement(kUsageHistoryHeading);
    history.writeReplacement(kLineEnd);
    forEachHistoryLine(history, [&](std::string_view line, bool ended) {
      if (!ended) return;
      const std::optional<UsageLineView> use = parseUsageLine(line);
      if (!use || use->day < firstKeptDay) return;
      history.writeReplacement(line);
      history.writeReplacement(kLineEnd);
    });
    history.finishReplacement();
    kept.replaced = true;
    return kept;
  });
}

}  // namespace zel
