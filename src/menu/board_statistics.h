// What the web page (and its JSON twin) shows of a board: its doors, the doors
// used most of all time, of the last 7 and 30 days, the callers who used them most
// in the last 30 days, the latest uses, and who is playing a door now. The history is read from its
// end back for as far as these need, so a page costs what the last month holds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "bbsinput/display_settings.h"
#include "foundation/files/written_names.h"
#include "foundation/text/text.h"
#include "history/use_tally.h"
#include "history/visits_file.h"
#include "host/clock.h"
#include "menu/board_doors.h"
#include "menu/bulletin_pages.h"
#include "menu/ranked_list.h"

namespace zel {

// The uses of the last 30 days by hour of day and by weekday (Monday first).
struct UsesByTime {
  std::array<std::int64_t, 24> byHour{};
  std::array<std::int64_t, 7> byWeekday{};
};

struct BoardStatistics {
  ClockReading made = kUnreadClock;
  std::vector<BoardDoor> doors;  // every door the menu lists, in order
  RankedList topDoors;           // of all time, from ZEL.DAT
  RankedList topDoorsWeek;       // from the history
  RankedList topDoorsMonth;
  RankedList topPlayersMonth;
  std::vector<RecentUse> recent;  // the last first
  bool historyFound = false;      // USAGE.LOG is there
  // The visits going on, by node; nothing where no zel-door visit was ever begun
  // (VISITS.DAT is not there).
  std::optional<std::vector<PlayingVisit>> playing;
  // WEB-CHARTS=ON where the history is there: the page's charts of the month.
  std::optional<UsesByTime> byTime;
};

// The statistics of `doors` (ZEL.DAT's, withBoardDoors) and of the history of
// zelDirectory, `files` giving the sizes of the lists. Throws the history's read
// codes, naming it. `written`: the command line's names, when it named the
// directory.
BoardStatistics boardStatistics(const std::vector<BoardDoor>& doors, const Text& zelDirectory,
                                const BulletinFiles& files, const ClockReading& now,
                                const WrittenNames& written = {});

// The same from a tally of the page's plan (webPagePlan), or without the history;
// who is playing a door from zelDirectory's VISITS.DAT.
TallyPlan webPagePlan(long today, const BulletinFiles& files);
BoardStatistics boardStatisticsOf(const std::vector<BoardDoor>& doors, const UseTally* tally,
                                  const BulletinFiles& files, const ClockReading& now,
                                  const Text& zelDirectory, const WrittenNames& written = {});

// The visits of playingVisits with their descriptions from `doors`.
std::vector<PlayingVisit> playingVisitsOf(const std::vector<OpenVisit>& visits,
                                          const std::vector<BoardDoor>& doors);

// Lists made of ZEL.DAT's doors and a tally, for the bulletins too. Each total
// is of every use, a deleted door's too (the uses its record keeps, or those
// the tally holds); only listed doors take rows.
RankedList topDoorsOfAllTime(const std::vector<BoardDoor>& doors, std::size_t size);
RankedList topDoorsOf(const std::map<long, std::int64_t>& uses, std::int64_t total,
                      const std::vector<BoardDoor>& doors, std::size_t size);
RankedList topCallersOf(const CallerCounts& callers, std::int64_t total, std::size_t size);
// A door's callers, named by `names` (UseTally::callerNames).
RankedList topCallersOf(const DoorCallers& callers, const std::vector<Text>& names,
                        std::size_t size);
std::vector<RecentUse> recentUsesOf(const std::vector<LatestUse>& latest,
                                    const std::vector<BoardDoor>& doors);

// Whether zelDirectory has a usage history to read.
bool usageHistoryFound(const Text& zelDirectory, const WrittenNames& written = {});

}  // namespace zel
