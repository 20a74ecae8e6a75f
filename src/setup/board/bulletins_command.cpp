// bulletins: every bulletin and the web page that ZEL.CFG names, written from one
// pass over the usage history and ZEL.DAT read as the menu's pass reads it; the
// files that runs write too are written while its locks are held.
#include "setup/board/bulletins_command.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "bbsinput/configuration.h"
#include "bbsinput/dialect.h"
#include "bbsinput/display_settings.h"
#include "foundation/files/text_file_writer.h"
#include "history/calendar.h"
#include "history/history_lines.h"
#include "history/history_tail.h"
#include "history/usage_history.h"
#include "history/use_tally.h"
#include "history/visits_file.h"
#include "host/clock.h"
#include "menu/board_statistics.h"
#include "menu/bulletin_file.h"
#include "menu/bulletins.h"
#include "menu/display_targets.h"
#include "menu/web_page.h"
#include "setup/setup_commands.h"
#include "setup/setup_failure.h"
#include "setup/text_layout.h"
#include "setup/usage/history_state.h"
#include "setup/whole_file.h"
#include "setup/zel_directory.h"

namespace zel {

using enum BulletinSource;
using enum BulletinList;
namespace {

Text plural(long count, const Text& one, const Text& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The history counted for what the files need: each period's doors, the callers
// of the board and of each door, the latest uses.
struct HistoryCounts {
  UseTally tally;
  HistoryFindings findings;
  std::array<std::optional<std::size_t>, kBulletinCount> places;  // a period's among the periods
};

HistoryCounts countHistory(const Text& directory, const BulletinFiles& files,
                           const ClockReading& now) {
  HistoryCounts counts;
  TallyPlan plan;
  plan.today = dayNumber(dateOf(now));
  for (const BulletinRow& row : kBulletinRows) {
    if (row.source != kHistory || files.path(row.bulletin).empty()) continue;
    if (row.list == kTopDoors) {
      counts.places[static_cast<std::size_t>(row.bulletin)] = plan.periods.size();
      plan.periods.push_back(files.days(row));
    }
    if (row.list == kTopPlayers) plan.callers = true;
    if (row.list == kDoorPlayers) plan.callersOfEachDoor = true;
    if (row.list == kRecent) plan.latest = static_cast<std::size_t>(files.recentSize);
  }
  plan.merges = CallerMerges(files.callerNames.same, files.callerNames.hidden);
  UseCounter counter(plan);
  if (usageHistoryFound(directory)) {
    const Text path = usageHistoryPath(directory);
    workingOnFile(path, [&] {
      counts.findings = readUsageHistory(path, [&](const UsageLineView& use) { counter.add(use); });
      if (plan.latest > 0)
        forEachUseFromEnd(path, [&](const UsageLineView& use) { return counter.addLatest(use); });
    });
  }
  counts.tally = counter.finish();
  return counts;
}

class BulletinRun {
 public:
  BulletinRun(const Text& directory, const Configuration& configuration)
      : directory_(directory),
        configuration_(configuration),
        files_(bulletinFiles(configuration.namedSettings)),
        pages_(configuration, dialectFor(configuration)),
        now_(readClock()),
        targets_(directory, configuration) {}

  const BulletinFiles& files() const { return files_; }

  // The history counted first, before ZEL.DAT is locked: runs on other nodes
  // never wait for a pass over a long history.
  void countTheHistory() {
    if (files_.needHistory()) counts_ = countHistory(directory_, files_, now_);
  }

  // What runs write too (the all-time list, the page), while ZEL.DAT's locks are
  // held as a run holds them, so that the last to finish leaves the newest; and
  // the doors kept for the rest.
  void writeUnderTheLocks(const std::vector<BoardDoor>& doors) {
    doors_ = doors;
    for (const BulletinRow& row : kBulletinRows) {
      const Text& path = files_.path(row.bulletin);
      if (row.source != kZelDat || path.empty()) continue;
      if (row.list == kTopDoors &&
          writeTopDoorsBulletin({Text(row.name), path}, targets_, pages_,
                                topDoorsOfAllTime(doors, size()), std::nullopt, now_))
        wrote(path, Text(row.what));
      if (row.list == kPage && targets_.mayWrite({Text(row.name), path})) {
        const BoardStatistics statistics = boardStatistics(doors, directory_, files_, now_);
        replaceDisplayFile(path, webPage(statistics, configuration_));
        wrote(path, Text(row.what));
      }
    }
  }

  // The bulletins of the history, which only this command writes, once the locks
  // are gone.
  void writeTheRest() {
    if (files_.needHistory()) writeHistoryBulletins(doors_, size());
    for (const BulletinRow& row : kBulletinRows)
      if (row.source == kVisits && !files_.path(row.bulletin).empty()) writePlayingNow(row);
  }

  // A file that may not go where its setting names (display_targets.h) fails the
  // command, once every other file is written.
  void refuseTurnedDown() const { targets_.refuseKept(); }

  CommandResult result() { return std::move(result_); }

 private:
  std::size_t size() const { return static_cast<std::size_t>(files_.topSize); }

  void writeHistoryBulletins(const std::vector<BoardDoor>& doors, std::size_t size) {
    const HistoryCounts& counts = counts_;
    if (!usageHistoryFound(directory_))
      result_.warnings.push_back(hostPathOf(directory_) +
                                 " has no usage history yet (USAGE.LOG), so the lists made of it " +
                                 "are empty; zel keeps one with zel-setup config " + directory_ +
                                 " history on");
    if (counts.findings.damaged > 0)
      result_.warnings.push_back(hostPathOf(usageHistoryPath(directory_)) + ": " +
                                 plural(counts.findings.damaged, "damaged line", "damaged lines") +
                                 " skipped");
    for (const BulletinRow& row : kBulletinRows)
      if (row.source == kHistory && !files_.path(row.bulletin).empty())
        writeHistoryBulletin(row, doors, size);
  }

  void writeHistoryBulletin(const BulletinRow& row, const std::vector<BoardDoor>& doors,
                            std::size_t size) {
    const UseTally& tally = counts_.tally;
    const DisplayTarget file{Text(row.name), files_.path(row.bulletin)};
    const long days = files_.days(row);
    switch (row.list) {
      case kTopDoors: {
        const std::size_t place = *counts_.places[static_cast<std::size_t>(row.bulletin)];
        if (writeTopDoorsBulletin(
                file, targets_, pages_,
                topDoorsOf(tally.doorsByPeriod[place], tally.periodTotals[place], doors, size),
                days, now_))
          wrote(file.path, Text(row.what) + " " + plural(days, "day", "days"));
        return;
      }
      case kRecent:
        if (writeRecentBulletin(file, targets_, pages_, recentUsesOf(tally.latest, doors), now_))
          wrote(file.path, Text(row.what));
        return;
      case kTopPlayers:
        if (writeTopPlayersBulletin(file, targets_, pages_,
                                    topCallersOf(tally.callers, tally.callerTotal, size),
                                    topPlayersCaption(std::nullopt), now_))
          wrote(file.path, Text(row.what));
        return;
      case kDoorPlayers:
        writeDoorBulletins(row, doors, size);
        return;
      case kNow:
      case kPage:
        return;
    }
  }

  void writePlayingNow(const BulletinRow& row) {
    const DisplayTarget file{Text(row.name), files_.path(row.bulletin)};
    if (writePlayingNowBulletin(
            file, targets_, pages_,
            playingVisitsOf(playingVisits(directory_).value_or(std::vector<OpenVisit>{}), doors_),
            now_))
      wrote(file.path, Text(row.what));
  }

  void writeDoorBulletins(const BulletinRow& row, const std::vector<BoardDoor>& doors,
                          std::size_t size) {
    const UseTally& tally = counts_.tally;
    const Text& pattern = files_.path(row.bulletin);
    const DoorCallers none;
    long written = 0;
    Text first, last;
    for (const BoardDoor& door : doors) {
      if (door.deleted) continue;
      last = doorBulletinPath(pattern, door.number);
      if (first.empty()) first = last;
      const auto found = tally.callersByDoor.find(door.number);
      const DoorCallers& callers = found == tally.callersByDoor.end() ? none : found->second;
      if (writeTopPlayersBulletin({Text(row.name), last}, targets_, pages_,
                                  topCallersOf(callers, tally.callerNames, size),
                                  doorPlayersCaption(Text(door.description())), now_))
        ++written;
    }
    // A pattern without "#" names no file written: then the files are named.
    const Text named = holdsDoorNumberPlace(pattern) || written == 0 ? hostPathOf(pattern)
                       : written == 1                                ? hostPathOf(first)
                                      : hostPathOf(first) + " to " + hostPathOf(last);
    result_.output += "Wrote " + plural(written, "file", "files") + " of " + Text(row.what) + " (" +
                      named + ").\n";
  }

  void wrote(const Text& path, const Text& what) {
    result_.output += "Wrote " + hostPathOf(path) + " (" + what + ").\n";
  }

  Text directory_;
  const Configuration& configuration_;
  BulletinFiles files_;
  BulletinPages pages_;
  ClockReading now_;
  DisplayTargets targets_;
  HistoryCounts counts_;
  std::vector<BoardDoor> doors_;
  CommandResult result_;
};

CommandResult bulletinsWritten(const BulletinsWords& request) {
  const Text directory = normalisedDirectory(request.directory);
  requireDirectory(directory);
  const Configuration configuration = readConfiguration(directory);
  BulletinRun run(directory, configuration);
  if (!run.files().any())
    refuse(hostPathOf(configurationPath(directory)) +
           " names no bulletin and no web page; name one with zel-setup config " + directory +
           " top-doors FILE (zel-setup config --help lists them all)");
  if (run.files().needHistory() || !run.files().path(Bulletin::kWeb).empty())
    refuseHistoryOfNoFile(directory);
  run.countTheHistory();
  // Every file written shares one sync of each directory it is in.
  const SharedDirectorySync directorySync;
  withBoardDoors(directory,
                 [&](const std::vector<BoardDoor>& doors) { run.writeUnderTheLocks(doors); });
  run.writeTheRest();
  run.refuseTurnedDown();
  return run.result();
}

// From the bulletin table, so that a new bulletin is in the help as its row is.
const char* bulletinsFooter() {
  static const std::string footer = [] {
    std::vector<Text> lists, pages, everyRun;
    for (const BulletinRow& row : kBulletinRows) {
      (row.list == kPage ? pages : lists).emplace_back(row.name);
      if (row.everyRun) everyRun.emplace_back(row.name);
    }
    return wrappedLines(
        "Writes the bulletins that DIR/ZEL.CFG names (" + joinedWords(lists) +
            ") and its web page (" + joinedWords(pages) +
            "), from ZEL.DAT and the usage history DIR/USAGE.LOG, in the menu's dialect and "
            "colours. Set them with zel-setup config DIR NAME FILE. Made for the board's "
            "nightly event, and safe at any moment beside live nodes: ZEL.DAT is read under "
            "the locks zel takes, and each file is replaced whole, so a caller sees the old "
            "file or the new one. zel itself rewrites " +
            joinedWords(everyRun, " and ") + " on every run.",
        80);
  }();
  return footer.c_str();
}

}  // namespace

void BulletinsWords::take(const CLI::App& command, const Text& hint) {
  directory = takenDirectory(command, directory, hint);
}

std::unique_ptr<CommandWords> declareBulletins(CLI::App& app) {
  auto words = std::make_unique<BulletinsWords>();
  CLI::App* bulletins =
      addCommand(app, "bulletins", "write the bulletins and the web page that DIR/ZEL.CFG names",
                 bulletinsFooter());
  addDirectory(*bulletins, words->directory);
  return words;
}

int runBulletins(const CommandWords& words) {
  report(bulletinsWritten(wordsAs<BulletinsWords>(words)));
  return kSetupSucceeded;
}

}  // namespace zel
