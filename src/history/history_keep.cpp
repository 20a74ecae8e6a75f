#include "history/history_keep.h"

#include <optional>

#include "foundation/files/locked_line_file.h"
#include "foundation/run_error.h"
#include "history/calendar.h"
#include "history/history_lines.h"
#include "history/usage_history.h"
#include "history/usage_line.h"

namespace zel {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The day of a use line or of a visit's end line; an end goes with its day as a
// use does, and is counted as none.
struct LineDay {
  long day = 0;
  bool isUse = false;
};
std::optional<LineDay> lineDay(std::string_view line) {
  if (const std::optional<UsageLineView> use = parseUsageLine(line)) return LineDay{use->day, true};
  if (const std::optional<VisitEnd> end = parseVisitEndLine(line))
    return LineDay{dayOf(end->ended.moment), false};
  return std::nullopt;
}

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
      const std::optional<LineDay> day = ended ? lineDay(line) : std::nullopt;
      if (!day) {
        const std::optional<int> named = ended ? usageHeadingFormat(line) : std::nullopt;
        if (isFirst && named) {
          format = *named;
          headed = true;
        } else {
          ++kept.damaged;
        }
        return;
      }
      if (!day->isUse) return;
      if (day->day < firstKeptDay) {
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
      const std::optional<LineDay> day = lineDay(line);
      if (!day || day->day < firstKeptDay) return;
      history.writeReplacement(line);
      history.writeReplacement(kLineEnd);
    });
    history.finishReplacement();
    kept.replaced = true;
    return kept;
  });
}

}  // namespace zel
