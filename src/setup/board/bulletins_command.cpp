// bulletins: every bulletin and the web page that ZEL.CFG names, written from the
// history's summary made again from the whole history and ZEL.DAT read as the
// menu's pass reads it; the files that runs write under ZEL.DAT's locks are
// written while they are held.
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
#include "history/usage_summary.h"
#include "history/use_tally.h"
#include "history/visits_file.h"
#include "host/clock.h"
#include "menu/board_statistics.h"
#include "menu/bulletin_file.h"
#include "menu/bulletins.h"
#include "menu/display_targets.h"
#include "menu/history_displays.h"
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

class BulletinRun {
 public:
  BulletinRun(const Text& directory, const Configuration& configuration)
      : directory_(directory),
        configuration_(configuration),
        files_(bulletinFiles(configuration.namedSettings)),
        pages_(configuration, dialectFor(configuration)),
        now_(readClock()),
        history_(usageHistoryFound(directory)),
        targets_(directory, configuration) {}

  const BulletinFiles& files() const { return files_; }

  // The history's summary made again from the whole history, under its lock,
  // before ZEL.DAT is locked: runs on other nodes never wait for a pass over a
  // long history. The lock is held until the files are written, as a run's.
  void countTheHistory() {
    if (!history_ || (!files_.needHistory() && !pageWrittenFromSummary(files_))) return;
    summary_.emplace();
    summary_->open(directory_, dayNumber(dateOf(now_)), summaryShape(files_), true);
  }

  // What runs write under ZEL.DAT's locks (the all-time list; the page without a
  // history), while they are held as a run holds them, so that the last to
  // finish leaves the newest; and the doors kept for the rest.
  void writeUnderTheLocks(const std::vector<BoardDoor>& doors) {
    doors_ = doors;
    for (const BulletinRow& row : kBulletinRows) {
      const Text& path = files_.path(row.bulletin);
      if (row.source != kZelDat || path.empty()) continue;
      if (row.list == kTopDoors &&
          writeTopDoorsBulletin({Text(row.name), path}, targets_, pages_,
                                topDoorsOfAllTime(doors, size()), std::nullopt, now_))
        wrote(path, Text(row.what));
      if (row.list == kPage && !summary_ && targets_.mayWrite({Text(row.name), path})) {
        replaceDisplayFile(
            path,
            webPage(boardStatisticsOf(doors, nullptr, files_, now_, directory_), configuration_));
        wrote(path, Text(row.what));
      }
    }
  }

  // The files of the history, once ZEL.DAT's locks are gone, and the summary.
  void writeTheRest() {
    if (!history_ && files_.needHistory()) {
      result_.warnings.push_back(hostPathOf(directory_) +
                                 " has no usage history yet (USAGE.LOG), so the lists made of it " +
                                 "are empty; zel keeps one with zel-setup config " + directory_ +
                                 " history on");
    }
    UsageSummary empty;
    empty.shape = summaryShape(files_);
    const UsageSummary& summary = summary_ ? summary_->summary() : empty;
    if (summary.damaged > 0)
      result_.warnings.push_back(hostPathOf(usageHistoryPath(directory_)) + ": " +
                                 plural(summary.damaged, "damaged line", "damaged lines") +
                                 " skipped");
    const DisplayReport report = writeHistoryDisplays(directory_, summary, doors_, configuration_,
                                                      now_, summary_.has_value(), targets_);
    for (const auto& [path, what] : report.files) wrote(path, what);
    const BulletinRow& row = bulletinRow(Bulletin::kTopPlayersDoor);
    if (const Text& pattern = files_.path(row.bulletin); !pattern.empty()) {
      // A pattern without "#" names no file written: then the files are named.
      const long written = report.doorFiles;
      const Text named = holdsDoorNumberPlace(pattern) || written == 0 ? hostPathOf(pattern)
                         : written == 1 ? hostPathOf(report.firstDoorFile)
                                        : hostPathOf(report.firstDoorFile) + " to " +
                                              hostPathOf(report.lastDoorFile);
      result_.output += "Wrote " + plural(written, "file", "files") + " of " + Text(row.what) +
                        " (" + named + ").\n";
    }
    if (summary_) {
      summary_->summary().shown = summary_->summary().covered;
      summary_->commit();
    }
    for (const BulletinRow& visits : kBulletinRows)
      if (visits.source == kVisits && !files_.path(visits.bulletin).empty())
        writePlayingNow(visits);
  }

  // A file that may not go where its setting names (display_targets.h) fails the
  // command, once every other file is written.
  void refuseTurnedDown() const { targets_.refuseKept(); }

  CommandResult result() { return std::move(result_); }

 private:
  std::size_t size() const { return static_cast<std::size_t>(files_.topSize); }

  void writePlayingNow(const BulletinRow& row) {
    const DisplayTarget file{Text(row.name), files_.path(row.bulletin)};
    if (writePlayingNowBulletin(
            file, targets_, pages_,
            playingVisitsOf(playingVisits(directory_).value_or(std::vector<OpenVisit>{}), doors_),
            now_))
      wrote(file.path, Text(row.what));
  }

  void wrote(const Text& path, const Text& what) {
    result_.output += "Wrote " + hostPathOf(path) + " (" + what + ").\n";
  }

  Text directory_;
  const Configuration& configuration_;
  BulletinFiles files_;
  BulletinPages pages_;
  ClockReading now_;
  bool history_;
  DisplayTargets targets_;
  std::optional<UsageSummaryFile> summary_;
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
    std::vector<Text> lists, pages, everyRun, historyRuns;
    for (const BulletinRow& row : kBulletinRows) {
      (row.list == kPage ? pages : lists).emplace_back(row.name);
      if (writtenByRuns(row, false))
        everyRun.emplace_back(row.name);
      else if (writtenByRuns(row, true))
        historyRuns.emplace_back(row.name);
    }
    return wrappedLines(
        "Writes the bulletins that DIR/ZEL.CFG names (" + joinedWords(lists) +
            ") and its web page (" + joinedWords(pages) +
            "), from ZEL.DAT and the usage history DIR/USAGE.LOG, in the menu's dialect and "
            "colours. Set them with zel-setup config DIR NAME FILE. Made for the board's "
            "nightly event, and safe at any moment beside live nodes: ZEL.DAT is read under "
            "the locks zel takes, and each file is replaced whole, so a caller sees the old "
            "file or the new one. zel itself rewrites " +
            joinedWords(everyRun, " and ") + " on every run, and " +
            joinedWords(historyRuns, " and ") +
            " on every run that keeps the history, from its summary DIR/USAGE.SUM.",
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
