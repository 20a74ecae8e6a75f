// The uses of a usage history counted in one pass: by door, caller, day, hour and
// weekday, over a period and for one door or caller. Memory grows with the doors,
// callers and days counted, never with the lines.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "foundation/text/text.h"
#include "history/caller_merges.h"
#include "history/history_lines.h"

namespace zel {

struct UsageFilter {
  std::optional<long> firstDay;  // calendar.h's days, both included; none: open
  std::optional<long> lastDay;
  std::optional<long> door;
  std::optional<Text> caller;  // CP437, compared without regard to the case of a-z
  bool byCaller = false;       // count callers too
  bool callerDoors = false;    // and each caller's doors
  CallerMerges merges;         // which caller each name counts as, the names left out
  bool visitTimes = false;     // pair each use with its visit's end and add up the time
  long minSeconds = 0;         // MIN-SECONDS: shorter visits are left out of the time
};

// Hashes a caller field by its bytes, so that a view into a line finds its count
// without a copy.
struct FieldHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view field) const {
    return std::hash<std::string_view>{}(field);
  }
};

struct CallerCount {
  long uses = 0;
  std::map<long, long> doors;  // door -> uses
};

// The time played in the visits of a door or a caller, from the ends of visits
// (history/usage_line.h) paired with the uses in view.
struct VisitTime {
  long visits = 0;   // timed visits of MIN-SECONDS or more: the figures' visits
  long seconds = 0;  // in all of them
  long longest = 0;
  long shortVisits = 0;  // shorter than MIN-SECONDS: left out of the figures
  long unseen = 0;       // ended unseen (the launcher died first): no time known
  void add(const VisitEnd& end, long minSeconds);
};

struct UsageCounts {
  HistoryFindings findings;        // the whole file: every use line, damaged and cut lines
  long uses = 0;                   // the uses of the period and the filter
  std::optional<UseMoment> first;  // the first and last of them
  std::optional<UseMoment> last;
  std::map<long, long> byDoor;
  std::map<long, long> byDay;
  std::array<long, 24> byHour{};
  std::array<long, 7> byWeekday{};  // Monday first
  // Keyed by the caller field as the history writes it (escapes in it).
  std::unordered_map<std::string, CallerCount, FieldHash, std::equal_to<>> byCaller;
  std::map<long, long> wholeHistoryByDoor;  // every use of each door, whatever the filter
  // Counting callers: the uses of hidden names, left out of byCaller, and how many
  // names they were.
  long hiddenUses = 0;
  long hiddenNames = 0;
  // With visitTimes: the visits of the uses counted, in all, by door and by caller
  // (keyed as byCaller, hidden names left out), and the ends whose use the history
  // does not hold.
  VisitTime time;
  std::map<long, VisitTime> timeByDoor;
  std::unordered_map<std::string, VisitTime, FieldHash, std::equal_to<>> timeByCaller;
  long unpairedEnds = 0;
};

// Reads the history at `path` once and counts. Throws 53 for a missing history
// and the other open and read codes.
UsageCounts countUses(const Text& path, const UsageFilter& filter);

}  // namespace zel
