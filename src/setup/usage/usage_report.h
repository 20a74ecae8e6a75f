// What zel-setup stats shows: the counts of one view over one period, with
// ZEL.DAT's own counts beside them, for a person (bars, a line of uses per day),
// as JSON or as CSV. The three carry the same numbers.
#pragma once

#include <optional>
#include <vector>

#include "console/cp437_glyphs.h"
#include "foundation/text/text.h"
#include "setup/stats_view.h"
#include "setup/usage/usage_counts.h"

namespace zel {

struct ReportRow {
  long door = 0;     // doors; a caller's doors
  Text description;  // of the door in ZEL.DAT, CP437; empty when it has none
  Text caller;       // callers, caller: the name, CP437
  long day = 0;      // days
  int hour = 0;      // hours
  int weekday = 0;   // weekdays, 0 for Monday
  long uses = 0;
  std::optional<long> database;  // doors: ZEL.DAT's count of every use
  std::vector<ReportRow> doors;  // caller: the caller's doors, used most first
  VisitTime time;                // time: the door's or the caller's visits
};

struct UsageReport {
  StatsView view = StatsView::kDoors;
  Text directory;    // as the host names it
  Text historyFile;  // as the host names it
  bool historyOn = false;
  std::optional<long> firstDay;  // the period asked for, days both included
  std::optional<long> lastDay;
  std::optional<long> door;
  std::optional<Text> caller;  // CP437
  std::optional<long> top;
  UsageCounts counts;
  // ZEL.DAT's counts of the doors counted (every door, or --door's), and how many
  // of them the history cannot hold: uses from before it began.
  std::optional<long> databaseUses;
  std::optional<long> beforeHistory;
  Text databaseProblem;  // why ZEL.DAT's counts are not there, UTF-8
  // The days the days view and the line of uses per day run over (empty when
  // lastShownDay < firstShownDay).
  long firstShownDay = 0;
  long lastShownDay = -1;
  std::vector<ReportRow> rows;
  // time: the callers beside the doors of `rows`, and MIN-SECONDS.
  std::vector<ReportRow> callerTimes;
  long minSeconds = 0;
};

// The view's name as --view takes it.
Text viewWord(StatsView view);

// For a terminal: 80 columns, texts in `encoding`, bars coloured when `colour`.
Text humanUsageReport(const UsageReport& report, GlyphEncoding encoding, bool colour);
Text jsonUsageReport(const UsageReport& report);
Text csvUsageReport(const UsageReport& report);

}  // namespace zel
