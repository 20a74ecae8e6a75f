#include "menu/history_displays.h"

#include <algorithm>

#include "bbsinput/dialect.h"
#include "foundation/files/text_file_writer.h"
#include "history/calendar.h"
#include "menu/board_statistics.h"
#include "menu/bulletin_file.h"
#include "menu/bulletins.h"
#include "menu/web_page.h"

namespace zel {
namespace {

Text plural(long count, const Text& one, const Text& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

long todayOf(const ClockReading& now) { return dayNumber({now.year, now.month, now.day}); }

}  // namespace

long summaryWindow(const BulletinFiles& files) {
  return std::max(kMonthDays, files.topDoorsPeriod.empty() ? 0 : files.periodDays);
}

bool pageWrittenFromSummary(const BulletinFiles& files) { return !files.webPage.empty(); }

DisplayReport writeHistoryDisplays(const UsageSummary& summary, const std::vector<BoardDoor>& doors,
                                   const Configuration& configuration, const ClockReading& now,
                                   bool page, const DisplayTargets& targets) {
  const BulletinFiles files = bulletinFiles(configuration.namedSettings);
  const BulletinPages pages(configuration, dialectFor(configuration));
  const auto size = static_cast<std::size_t>(files.topSize);
  DisplayReport report;
  TallyPlan plan;
  plan.today = todayOf(now);
  for (const long days : {kWeekDays, kMonthDays, files.periodDays}) plan.periods.push_back(days);
  plan.callers = !files.topPlayers.empty();
  plan.callersOfEachDoor = !files.topPlayersDoor.empty();
  plan.latest = static_cast<std::size_t>(files.recentSize);
  const UseTally tally = tallyOfSummary(summary, plan);

  auto periodList = [&](const char* setting, const Text& path, std::size_t place, long days) {
    if (path.empty()) return;
    if (writeTopDoorsBulletin(
            {setting, path}, targets, pages,
            topDoorsOf(tally.doorsByPeriod[place], tally.periodTotals[place], doors, size), days,
            now))
      report.files.emplace_back(path,
                                "the doors used most in the last " + plural(days, "day", "days"));
  };
  periodList("top-doors-week", files.topDoorsWeek, 0, kWeekDays);
  periodList("top-doors-month", files.topDoorsMonth, 1, kMonthDays);
  periodList("top-doors-period", files.topDoorsPeriod, 2, files.periodDays);
  if (!files.recent.empty() && writeRecentBulletin({"recent", files.recent}, targets, pages,
                                                   recentUsesOf(tally.latest, doors), now))
    report.files.emplace_back(files.recent, "the latest uses");
  if (!files.topPlayers.empty() &&
      writeTopPlayersBulletin({"top-players", files.topPlayers}, targets, pages,
                              topCallersOf(tally.callers, tally.callerTotal, size),
                              topPlayersCaption(std::nullopt), now))
    report.files.emplace_back(files.topPlayers, "the callers who used the doors most");
  if (!files.topPlayersDoor.empty()) {
    const DoorCallers none;
    for (const BoardDoor& door : doors) {
      if (door.deleted) continue;
      report.lastDoorFile = doorBulletinPath(files.topPlayersDoor, door.number);
      if (report.firstDoorFile.empty()) report.firstDoorFile = report.lastDoorFile;
      const auto found = tally.callersByDoor.find(door.number);
      const DoorCallers& callers = found == tally.callersByDoor.end() ? none : found->second;
      if (writeTopPlayersBulletin({"top-players-door", report.lastDoorFile}, targets, pages,
                                  topCallersOf(callers, tally.callerNames, size),
                                  doorPlayersCaption(door.description), now))
        ++report.doorFiles;
    }
  }
  if (page && !files.webPage.empty() && targets.mayWrite({"web", files.webPage})) {
    const UseTally pageTally = tallyOfSummary(summary, webPagePlan(plan.today, files));
    replaceDisplayFile(files.webPage,
                       webPage(boardStatisticsOf(doors, &pageTally, files, now), configuration),
                       targets.written());
    report.files.emplace_back(files.webPage, "the web page");
  }
  return report;
}

void writeFreshDisplays(const Text& zelDirectory, const Configuration& configuration,
                        const std::vector<BoardDoor>& doors, std::uint64_t shownLength,
                        const DisplayTargets& targets) {
  const BulletinFiles files = bulletinFiles(configuration.namedSettings);
  if (!files.needHistory() && !pageWrittenFromSummary(files)) return;
  const ClockReading now = readClock();
  UsageSummaryFile summary;
  summary.open(zelDirectory, todayOf(now), summaryWindow(files), false, targets.written());
  // A run that read ZEL.DAT after this one did has written files that show more.
  if (summary.summary().shown < shownLength) {
    // The display files share their directories' syncs, made before the summary
    // says they show this run's reading.
    {
      const SharedDirectorySync directorySync;
      writeHistoryDisplays(summary.summary(), doors, configuration, now,
                           pageWrittenFromSummary(files), targets);
    }
    summary.summary().shown = shownLength;
  }
  summary.commit();
}

}  // namespace zel
