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
};

// Reads the history at `path` once and counts. Throws 53 for a missing history
// and the other open and read codes.
UsageCounts countUses(const Text& path, const UsageFilter& filter);

}  // namespace zel
