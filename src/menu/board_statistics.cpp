/*
 * Builds the ranked lists, latest uses and running visits of a board from its doors and a tally of
 * its history. boardStatistics plans the tally with webPagePlan, feeds it from the end of the
 * history and passes the result to boardStatisticsOf, which can also be given a tally made
 * elsewhere. The list makers index the doors by number - 1, so they need the complete list,
 * deleted doors included. The order of the periods in the plan is the order in which the tally's
 * lists are read.
 */
#include "menu/board_statistics.h"

#include <algorithm>
#include <tuple>

#include "foundation/files/file_name.h"
#include "foundation/run_error.h"
#include "history/calendar.h"
#include "history/history_tail.h"
#include "history/usage_history.h"
#include "host/host_file.h"
#include "menu/bulletins.h"

namespace zel {
namespace {

// The description of door `number`, empty for one that ZEL.DAT does not hold.
Text descriptionOf(const std::vector<BoardDoor>& doors, long number) {
  // Tested before the cast and the subtraction, as door 0 or a negative number would otherwise
  // index far outside the list. A deleted door still gives its stored description here.
  if (number < 1 || static_cast<std::size_t>(number) > doors.size()) return Text();
  return Text(doors[static_cast<std::size_t>(number - 1)].description());
}

// The history counts a door only if ZEL.DAT lists it: a use of a door deleted
// since, or of a number no door has, is in no top list.
bool listed(const std::vector<BoardDoor>& doors, long number) {
  return number >= 1 && static_cast<std::size_t>(number) <= doors.size() &&
         !doors[static_cast<std::size_t>(number - 1)].deleted;
}

// A door's count, the door at `index` of the doors.
struct DoorCount {
  std::int64_t count = 0;
  long door = 0;
  std::size_t index = 0;
};

// The list of the `size` doors counted most: only those that make it are given
// their labels, and since a door's number is its own, the labels never decide
// which make it (rankedList orders the few again, the same way).
RankedList rankedDoors(std::vector<DoorCount> counts, std::int64_t total,
                       const std::vector<BoardDoor>& doors, std::size_t size) {
  // A door never used takes no row, so the list can be shorter than the size asked for.
  std::erase_if(counts, [](const DoorCount& door) { return door.count <= 0; });
  const std::size_t kept = std::min(size, counts.size());
  // Only the first `kept` places end up in order, which spares sorting thousands of doors for a
  // short list.
  std::partial_sort(counts.begin(), counts.begin() + static_cast<long>(kept), counts.end(),
                    [](const DoorCount& a, const DoorCount& b) {
                      // The sides are swapped for the count but not for the door: higher counts
                      // come first, and equal counts go by the lower number. Door 4 with 9 uses
                      // precedes door 7 with 9, and both precede door 1 with 5.
                      return std::tie(b.count, a.door) < std::tie(a.count, b.door);
                    });
  std::vector<RankedEntry> entries;
  entries.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i)
    entries.push_back(
        {0, counts[i].door, Text(doors[counts[i].index].description()), counts[i].count});
  return rankedList(std::move(entries), total, size);
}

}  // namespace

RankedList topDoorsOfAllTime(const std::vector<BoardDoor>& doors, std::size_t size) {
  std::vector<DoorCount> counts;
  counts.reserve(doors.size());
  std::int64_t total = 0;
  for (std::size_t index = 0; index < doors.size(); ++index) {
    const BoardDoor& door = doors[index];
    if (door.damaged) continue;
    // A deleted door's record keeps its uses: they are uses of the board, as
    // the history's lists count them, though the door takes no row.
    total += door.timesUsed;
    // The index is kept beside the number so that the description can be fetched after the sort
    // has moved the counts about.
    if (!door.deleted) counts.push_back({door.timesUsed, door.number, index});
  }
  return rankedDoors(std::move(counts), total, doors, size);
}

RankedList topDoorsOf(const std::map<long, std::int64_t>& uses, std::int64_t total,
                      const std::vector<BoardDoor>& doors, std::size_t size) {
  std::vector<DoorCount> counts;
  counts.reserve(uses.size());
  // Passing `listed` also proves that door - 1 is a valid index. A damaged door passes too, and
  // its row has an empty description.
  for (const auto& [door, count] : uses)
    if (listed(doors, door)) counts.push_back({count, door, static_cast<std::size_t>(door - 1)});
  return rankedDoors(std::move(counts), total, doors, size);
}

RankedList topCallersOf(const CallerCounts& callers, std::int64_t total, std::size_t size) {
  std::vector<RankedEntry> entries;
  entries.reserve(callers.size());
  // Callers have no number of their own to settle a tie, so all of them get their names and go to
  // rankedList, with no cut beforehand as in rankedDoors.
  for (const auto& [field, count] : callers) entries.push_back({0, 0, callerOfField(field), count});
  return rankedList(std::move(entries), total, size);
}

RankedList topCallersOf(const DoorCallers& callers, const std::vector<Text>& names,
                        std::size_t size) {
  std::vector<RankedEntry> entries;
  entries.reserve(callers.callers.size());
  // `caller.caller` is an index into `names`, so both arguments must come from the same tally.
  for (const CallerUses& caller : callers.callers)
    entries.push_back({0, 0, names[caller.caller], caller.uses});
  return rankedList(std::move(entries), callers.total, size);
}

std::vector<RecentUse> recentUsesOf(const std::vector<LatestUse>& latest,
                                    const std::vector<BoardDoor>& doors) {
  std::vector<RecentUse> uses;
  uses.reserve(latest.size());
  // The order of `latest` is kept. Unlike the top lists, a use of a door that ZEL.DAT lacks stays,
  // with an empty description.
  for (const LatestUse& use : latest)
    uses.push_back({use.door, descriptionOf(doors, use.door), use.caller, use.moment});
  return uses;
}

bool usageHistoryFound(const Text& zelDirectory, const WrittenNames& written) {
  // A directory of that name does not count as a history.
  return pathKind(resolveFileName(usageHistoryPath(zelDirectory), written).hostPath) ==
         PathKind::kRegularFile;
}

std::vector<PlayingVisit> playingVisitsOf(const std::vector<OpenVisit>& visits,
                                          const std::vector<BoardDoor>& doors) {
  return playingVisitsOf(visits, [&](long number) {
    // Searches by number and not by position, so a list without its deleted doors works too, where
    // door 3 may be the second entry. A deleted door gives an empty description, unlike in
    // descriptionOf.
    for (const BoardDoor& door : doors)
      if (door.number == number && !door.deleted) return Text(door.description());
    return Text();
  });
}

TallyPlan webPagePlan(long today, const BulletinFiles& files) {
  TallyPlan plan;
  plan.today = today;
  // boardStatisticsOf reads period 0 as the week and period 1 as the month, so this order must not
  // change alone.
  plan.periods = {kWeekDays, kMonthDays};
  plan.callers = true;
  // Today is one of the days counted, hence the + 1: with a month of 30 days and today as day
  // 1000, counting starts at day 971.
  plan.callersFrom = plan.today - kMonthDays + 1;
  plan.latest = static_cast<std::size_t>(files.recentSize);
  plan.merges = CallerMerges(files.callerNames.same, files.callerNames.hidden);
  if (files.webCharts) plan.byTimeFrom = plan.today - kMonthDays + 1;
  return plan;
}

BoardStatistics boardStatisticsOf(const std::vector<BoardDoor>& doors, const UseTally* tally,
                                  const BulletinFiles& files, const ClockReading& now,
                                  const Text& zelDirectory, const WrittenNames& written) {
  BoardStatistics statistics;
  statistics.made = now;
  statistics.doors.reserve(doors.size());
  // Only the doors shown leave out the deleted ones; the calls below still take the full `doors`,
  // whose positions match the door numbers.
  for (const BoardDoor& door : doors)
    if (!door.deleted) statistics.doors.push_back(door);
  const auto size = static_cast<std::size_t>(files.topSize);
  statistics.topDoors = topDoorsOfAllTime(doors, size);
  // Read before the test of the tally, so a board without a history still shows who is playing.
  if (const auto visits = playingVisits(zelDirectory, written))
    statistics.playing = playingVisitsOf(*visits, doors);
  statistics.historyFound = tally != nullptr;
  // Without a tally the history's lists stay empty and `byTime` stays unset, even with the charts
  // switched on.
  if (tally == nullptr) return statistics;
  statistics.topDoorsWeek =
      topDoorsOf(tally->doorsByPeriod[0], tally->periodTotals[0], doors, size);
  statistics.topDoorsMonth =
      topDoorsOf(tally->doorsByPeriod[1], tally->periodTotals[1], doors, size);
  statistics.topPlayersMonth = topCallersOf(tally->callers, tally->callerTotal, size);
  statistics.recent = recentUsesOf(tally->latest, doors);
  if (files.webCharts) statistics.byTime = UsesByTime{tally->byHour, tally->byWeekday};
  return statistics;
}

BoardStatistics boardStatistics(const std::vector<BoardDoor>& doors, const Text& zelDirectory,
                                const BulletinFiles& files, const ClockReading& now,
                                const WrittenNames& written) {
  // A board without a history is no error: it gets the statistics that ZEL.DAT and the visits can
  // give.
  if (!usageHistoryFound(zelDirectory, written))
    return boardStatisticsOf(doors, nullptr, files, now, zelDirectory, written);
  UseCounter counter(webPagePlan(dayNumber(dateOf(now)), files));
  const Text path = usageHistoryPath(zelDirectory);
  workingOnFile(path, [&] {
    // The uses arrive newest first, and the counter's answer to each is handed back to the reader,
    // so that the walk can end before the start of a long history.
    forEachUseFromEnd(
        path, [&](const UsageLineView& use) { return counter.addFromEnd(use); }, written);
  });
  const UseTally tally = counter.finish();
  return boardStatisticsOf(doors, &tally, files, now, zelDirectory, written);
}

}  // namespace zel
