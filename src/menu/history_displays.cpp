/*
 * Turns one reading of the usage summary into the display files whose paths the settings name, and
 * into the web page. listPlan gathers from the bulletin table what has to be counted, one tally is
 * made for all the lists, and ListWriter writes each list from it while filling the report.
 * Planning and writing pick their rows by the same test, so a row that is written has also been
 * counted. writeFreshDisplays wraps this for a run: it opens the summary, writes if the summary
 * has shown only a shorter history, notes the new length and commits.
 */
#include "menu/history_displays.h"

#include <algorithm>
#include <array>
#include <optional>

#include "bbsinput/dialect.h"
#include "foundation/files/text_file_writer.h"
#include "history/calendar.h"
#include "menu/board_statistics.h"
#include "menu/bulletin_file.h"
#include "menu/bulletins.h"
#include "menu/web_page.h"

namespace zel {

using enum BulletinSource;
using enum BulletinList;
namespace {

Text plural(long count, const Text& one, const Text& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

long todayOf(const ClockReading& now) { return dayNumber(dateOf(now)); }

// The history's rows that name a file.
bool named(const BulletinRow& row, const BulletinFiles& files) {
  // An empty path is how a list is left out, of the counting as well as of the writing.
  return row.source == kHistory && !files.path(row.bulletin).empty();
}

// What the history's lists count, and each period's place among the periods.
struct ListPlan {
  TallyPlan tally;
  // Indexed by bulletin, giving the index into tally.periods; filled only for the top-doors rows
  // that name a file.
  std::array<std::optional<std::size_t>, kBulletinCount> places;
};

ListPlan listPlan(long today, const BulletinFiles& files) {
  ListPlan plan;
  plan.tally.today = today;
  for (const BulletinRow& row : kBulletinRows) {
    if (!named(row, files)) continue;
    if (row.list == kTopDoors) {
      // Taken before the push, when the size is the index the new period is about to get. If the
      // named rows cover 7 and then 30 days, their places are 0 and 1.
      plan.places[static_cast<std::size_t>(row.bulletin)] = plan.tally.periods.size();
      plan.tally.periods.push_back(files.days(row));
    }
    if (row.list == kTopPlayers) plan.tally.callers = true;
    if (row.list == kDoorPlayers) plan.tally.callersOfEachDoor = true;
    if (row.list == kRecent) plan.tally.latest = static_cast<std::size_t>(files.recentSize);
  }
  plan.tally.merges = CallerMerges(files.callerNames.same, files.callerNames.hidden);
  return plan;
}

// The writer of the history's lists of one reading of the summary.
class ListWriter {
 public:
  ListWriter(const UsageSummary& summary, const std::vector<BoardDoor>& doors,
             const Configuration& configuration, const ClockReading& now,
             const DisplayTargets& targets, const std::set<long>* changedDoors,
             DisplayReport& report)
      : files_(bulletinFiles(configuration.namedSettings)),
        pages_(configuration, dialectFor(configuration)),
        plan_(listPlan(todayOf(now), files_)),
        tally_(tallyOfSummary(summary, plan_.tally)),
        doors_(doors),
        now_(now),
        targets_(targets),
        changedDoors_(changedDoors),
        report_(report) {}

  const BulletinFiles& files() const { return files_; }

  // Expects a row that passed named(): a top-doors row without a file has no place in the plan to
  // dereference. A file enters the report only when its writer returns true.
  void write(const BulletinRow& row) {
    const DisplayTarget file{Text(row.name), files_.path(row.bulletin)};
    switch (row.list) {
      case kTopDoors: {
        const std::size_t place = *plan_.places[static_cast<std::size_t>(row.bulletin)];
        const long days = files_.days(row);
        if (writeTopDoorsBulletin(
                file, targets_, pages_,
                topDoorsOf(tally_.doorsByPeriod[place], tally_.periodTotals[place], doors_, size()),
                days, now_))
          report_.files.emplace_back(file.path, Text(row.what) + " " + plural(days, "day", "days"));
        return;
      }
      case kRecent:
        if (writeRecentBulletin(file, targets_, pages_, recentUsesOf(tally_.latest, doors_), now_))
          report_.files.emplace_back(file.path, Text(row.what));
        return;
      case kTopPlayers:
        if (writeTopPlayersBulletin(file, targets_, pages_,
                                    topCallersOf(tally_.callers, tally_.callerTotal, size()),
                                    topPlayersCaption(std::nullopt), now_))
          report_.files.emplace_back(file.path, Text(row.what));
        return;
      case kDoorPlayers:
        writeDoorFiles(row);
        return;
      case kNow:
      case kPage:
        return;
    }
  }

 private:
  std::size_t size() const { return static_cast<std::size_t>(files_.topSize); }

  // Writes one file for each door that is not deleted, its path made from the door's number.
  // Without changedDoors_ every such door is taken; an empty set takes none.
  void writeDoorFiles(const BulletinRow& row) {
    const DoorCallers none;
    for (const BoardDoor& door : doors_) {
      if (door.deleted || (changedDoors_ != nullptr && !changedDoors_->contains(door.number)))
        continue;
      report_.lastDoorFile = doorBulletinPath(files_.path(row.bulletin), door.number);
      if (report_.firstDoorFile.empty()) report_.firstDoorFile = report_.lastDoorFile;
      const auto found = tally_.callersByDoor.find(door.number);
      // A door nobody is counted for gets an empty list instead of being skipped, so its file does
      // not keep the callers it showed before.
      const DoorCallers& callers = found == tally_.callersByDoor.end() ? none : found->second;
      if (writeTopPlayersBulletin({Text(row.name), report_.lastDoorFile}, targets_, pages_,
                                  topCallersOf(callers, tally_.callerNames, size()),
                                  doorPlayersCaption(Text(door.description())), now_))
        ++report_.doorFiles;
    }
  }

  // Members are initialised in the order they stand here: plan_ is made from files_ and tally_
  // from plan_, so these three must keep their order.
  BulletinFiles files_;
  BulletinPages pages_;
  ListPlan plan_;
  UseTally tally_;
  // The doors, the targets, the changed doors and the report belong to the caller and must outlive
  // the writer.
  const std::vector<BoardDoor>& doors_;
  ClockReading now_;
  const DisplayTargets& targets_;
  const std::set<long>* changedDoors_;
  DisplayReport& report_;
};

}  // namespace

SummaryShape summaryShape(const BulletinFiles& files) {
  SummaryShape shape;
  // A set, because a list may cover the same number of days as the page or another list: each
  // period is then kept once, in ascending order.
  std::set<long> periods = {kWeekDays, kMonthDays};  // the page's
  for (const BulletinRow& row : kBulletinRows) {
    if (!named(row, files)) continue;
    if (row.list == kTopDoors) periods.insert(files.days(row));
    if (row.list == kDoorPlayers) shape.doorCallers = true;
  }
  shape.periods.assign(periods.begin(), periods.end());
  return shape;
}

bool pageWrittenFromSummary(const BulletinFiles& files) {
  return !files.path(Bulletin::kWeb).empty();
}

DisplayReport writeHistoryDisplays(const Text& zelDirectory, const UsageSummary& summary,
                                   const std::vector<BoardDoor>& doors,
                                   const Configuration& configuration, const ClockReading& now,
                                   bool page, const DisplayTargets& targets,
                                   const std::set<long>* changedDoors) {
  DisplayReport report;
  // The writer fills `report` through a reference, and `files` below refers into the writer, so
  // both must live until the page is done.
  ListWriter lists(summary, doors, configuration, now, targets, changedDoors, report);
  const BulletinFiles& files = lists.files();
  for (const BulletinRow& row : kBulletinRows)
    if (named(row, files)) lists.write(row);
  const BulletinRow& web = bulletinRow(Bulletin::kWeb);
  const Text& webPath = files.path(web.bulletin);
  if (page && !webPath.empty() && targets.mayWrite({Text(web.name), webPath})) {
    // The charts count the month's uses by hour and weekday, which the summary
    // does not keep: a page with them reads the month from the history.
    const BoardStatistics statistics = [&] {
      if (files.webCharts)
        return boardStatistics(doors, zelDirectory, files, now, targets.written());
      // The page is tallied by a plan of its own, as the lists' plan holds only what the named
      // lists need.
      const UseTally pageTally = tallyOfSummary(summary, webPagePlan(todayOf(now), files));
      return boardStatisticsOf(doors, &pageTally, files, now, zelDirectory, targets.written());
    }();
    replaceDisplayFile(webPath, webPage(statistics, configuration), targets.written());
    report.files.emplace_back(webPath, Text(web.what));
  }
  return report;
}

void writeFreshDisplays(const Text& zelDirectory, const Configuration& configuration,
                        const std::vector<BoardDoor>& doors, std::uint64_t shownLength,
                        const DisplayTargets& targets) {
  const BulletinFiles files = bulletinFiles(configuration.namedSettings);
  // Leaves before the clock is read or the summary opened when there is neither a list nor a page
  // to write.
  if (!files.needHistory() && !pageWrittenFromSummary(files)) return;
  const ClockReading now = readClock();
  UsageSummaryFile summary;
  summary.open(zelDirectory, todayOf(now), summaryShape(files), false, targets.written());
  // A run that read ZEL.DAT after this one did has written files that show more.
  if (summary.summary().shown < shownLength) {
    // The display files share their directories' syncs, made before the summary
    // says they show this run's reading.
    {
      const SharedDirectorySync directorySync;
      // Of each door's files, those whose callers changed: all of them when the
      // summary was made again.
      const std::optional<std::set<long>>& changed = summary.changedDoors();
      // No set at all becomes a null pointer, which means every door; a set without entries stays
      // a set and means none.
      writeHistoryDisplays(zelDirectory, summary.summary(), doors, configuration, now,
                           pageWrittenFromSummary(files), targets, changed ? &*changed : nullptr);
    }
    // Raised only after the block above has ended and its directory syncs are made. A write that
    // throws skips this line and the commit.
    summary.summary().shown = shownLength;
  }
  // Commits even when no file was written here, since opening may have brought the summary up to
  // the history's end.
  summary.commit();
}

}  // namespace zel
