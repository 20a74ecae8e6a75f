// USAGE.SUM, the usage history's summary beside USAGE.LOG: what the lists and the
// web page count of the history, kept so that a run costs what its own use adds,
// not what the whole history holds. Each program that writes the lists brings it
// up to the history's end under its own lock (one byte far past its data, as
// USAGE.LOG's), which it holds while it writes them; it is replaced whole (a
// power cut leaves the old one or the new), and made again from USAGE.LOG when it
// is missing, damaged, or no longer fits the history (a history shortened or
// replaced since, a clock set back, a longer period asked for).
//
//   ZEL usage summary format 4
//   covers BYTES HASH LINES DAMAGED     USAGE.LOG's bytes folded in (whole lines),
//                                       the FNV-1a hash of the last 64 of them in
//                                       hex, the use lines and damaged lines
//   days TODAY PERIOD...                the day folded up to, the periods counted
//                                       (each ends on TODAY), shortest first
//   pairs 0|1                           whether each door's callers are kept
//   time MIN                            where the time in the doors is kept: the
//                                       visits' least seconds (MIN-SECONDS)
//   shown BYTES                         the history's length when the ZEL.DAT read
//                                       that the display files last written show
//                                       was made (0: none)
//   generation NUMBER                   this summary's making, which its doors'
//                                       files name
//   D DOOR COUNT... ALL                 uses of a door in each period and in all
//   C COUNT... ALL FIELD                uses by a caller in each period and in all
//   T DOOR SECONDS... ALL VISITS... ALL seconds in a door and its visits in each
//                                       period and in all, by their end lines' days
//   V LINE                              the longest visits' end lines, the longest
//                                       first (of equal ones, the earlier)
//   L LINE                              the latest use lines, the last first
//   F LINE                              use and end lines of a day after TODAY
//   end COUNT                           the number of lines above
//
// Each door's callers of all time (where TOP-PLAYERS-DOOR is named) are in a
// file of the door's own in USAGESUM, so that a run reads and replaces the files
// of the doors it counts alone, before the summary:
//
//   ZEL usage summary of a door format 1
//   of GENERATION BYTES                 the summary it belongs to, and the
//                                       history's bytes its counts are of
//   P COUNT FIELD                       uses of the door by a caller
//   end COUNT
//
// A door's file of another generation is as none; one whose counts and the uses
// folded since do not add up to the door's ALL (damaged, or gone while the door
// has uses) has the whole summary made again. One of more bytes than the
// summary kept (its run's summary lost to a power cut) adds only the uses after.
//
// Only running totals: a run adds its use to them, and the first run of a day
// counts the periods again from the history's last days, read from its end.
// Days are calendar.h's numbers, FIELD a caller field as USAGE.LOG writes it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/files/written_names.h"
#include "foundation/text/text.h"
#include "history/use_tally.h"

namespace zel {

class LockedLineFile;

// The latest uses the summary keeps: the most RECENT-SIZE asks for.
inline constexpr std::size_t kSummaryLatestUses = 100;
// The longest visits it keeps: the most TOP-SIZE asks for.
inline constexpr std::size_t kSummaryLongestVisits = 100;

// What a summary counts: the periods' days and whether each door's callers.
struct SummaryShape {
  std::vector<long> periods;  // shortest first, each once
  bool doorCallers = false;
  // The visits' seconds, of visits of at least minSeconds; none without it.
  std::optional<long> minSeconds;
  bool operator==(const SummaryShape&) const = default;
};

// A door's or a caller's uses in each period of the shape, then in all.
using PeriodCounts = std::vector<std::int64_t>;

// A door's seconds and visits in each period of the shape, then in all.
struct DoorTime {
  PeriodCounts seconds;
  PeriodCounts visits;
};

struct UsageSummary {
  std::uint64_t covered = 0;
  std::uint64_t hash = 0;
  long lines = 0;
  long damaged = 0;
  long today = 0;
  SummaryShape shape;
  std::uint64_t shown = 0;
  std::uint64_t generation = 0;
  std::map<long, PeriodCounts> doors;
  std::map<std::string, PeriodCounts, std::less<>> callers;
  // Of the doors whose files were read (those the opening counted), or of every
  // door where the summary was made again.
  std::map<std::pair<long, std::string>, std::int64_t> doorCallers;
  std::map<long, DoorTime> time;
  std::vector<std::string> longest;  // end lines, the longest first
  std::vector<std::string> latest;   // the last first
  std::vector<std::string> ahead;
};

// The summary's text and the summary a text holds (nothing for a damaged one).
std::string usageSummaryText(const UsageSummary& summary);
std::optional<UsageSummary> parseUsageSummary(std::string_view text);

// The tally a plan asks for, from a summary whose shape holds the plan's periods
// (and, for callers of a period, that period) and whose latest uses are enough.
UseTally tallyOfSummary(const UsageSummary& summary, const TallyPlan& plan);

// The summary of zelDirectory's history, open and locked.
class UsageSummaryFile {
 public:
  UsageSummaryFile();
  ~UsageSummaryFile();
  UsageSummaryFile(const UsageSummaryFile&) = delete;
  UsageSummaryFile& operator=(const UsageSummaryFile&) = delete;

  // Waits for the summary's lock and brings it up to the end of the history
  // (which must be there) for `today` in `shape`; `rebuild` makes it again from
  // the whole history whatever it holds. Throws the open, lock and read codes,
  // naming the file.
  void open(const Text& zelDirectory, long today, const SummaryShape& shape, bool rebuild,
            const WrittenNames& written = {});
  const UsageSummary& summary() const { return summary_; }
  UsageSummary& summary() { return summary_; }
  // The doors whose all-time callers the opening changed, or nothing when it
  // made the summary again.
  const std::optional<std::set<long>>& changedDoors() const { return changedDoors_; }
  // Replaces the doors' files that the opening changed, then the file, with the
  // summary brought up to date, and lets the lock go.
  void commit();

  struct PairedUse;

 private:
  // Folds the history onto `kept` (or onto nothing: the whole history); false
  // where a door's file does not fit.
  bool fold(LockedLineFile& history, std::optional<UsageSummary> kept, long today,
            const SummaryShape& shape, std::uint64_t lastGeneration);
  // The callers of `door` from its file and `pairs`; false where they do not add
  // up to the door's uses.
  bool addDoorFile(long door, const std::vector<PairedUse>& pairs);

  UsageSummary summary_;
  std::optional<std::set<long>> changedDoors_;
  Text path_;
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace zel
