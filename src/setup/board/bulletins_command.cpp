// bulletins: every bulletin and the web page that ZEL.CFG names, written from one
// pass over the usage history and ZEL.DAT read as the menu's pass reads it; the
// files that runs write too are written while its locks are held.
#include <optional>
#include <string>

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
#include "host/clock.h"
#include "menu/board_statistics.h"
#include "menu/bulletin_file.h"
#include "menu/bulletins.h"
#include "menu/display_targets.h"
#include "menu/history_displays.h"
#include "menu/web_page.h"
#include "setup/command_line/setup_commands.h"
#include "setup/setup_failure.h"
#include "setup/usage/history_state.h"
#include "setup/whole_file.h"
#include "setup/zel_directory.h"

namespace zel {
namespace {

Text plural(long count, const Text& one, const Text& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

bool anyFile(const BulletinFiles& files) {
  return !files.topDoors.empty() || files.needHistory() || !files.webPage.empty();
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
    if (!history_ || (!files_.needHistory() && files_.webPage.empty())) return;
    summary_.emplace();
    summary_->open(directory_, dayNumber({now_.year, now_.month, now_.day}), summaryWindow(files_),
                   true);
  }

  // What runs write under ZEL.DAT's locks (the all-time list; the page without a
  // history), while they are held as a run holds them, so that the last to
  // finish leaves the newest; and the doors kept for the rest.
  void writeUnderTheLocks(const std::vector<BoardDoor>& doors) {
    doors_ = doors;
    if (!files_.topDoors.empty() &&
        writeTopDoorsBulletin({"top-doors", files_.topDoors}, targets_, pages_,
                              topDoorsOfAllTime(doors, size()), std::nullopt, now_))
      wrote(files_.topDoors, "the doors used most of all time");
    if (!files_.webPage.empty() && !summary_ && targets_.mayWrite({"web", files_.webPage})) {
      replaceDisplayFile(files_.webPage,
                         webPage(boardStatisticsOf(doors, nullptr, files_, now_), configuration_));
      wrote(files_.webPage, "the web page");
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
    empty.window = summaryWindow(files_);
    const UsageSummary& summary = summary_ ? summary_->summary() : empty;
    if (summary.damaged > 0)
      result_.warnings.push_back(hostPathOf(usageHistoryPath(directory_)) + ": " +
                                 plural(summary.damaged, "damaged line", "damaged lines") +
                                 " skipped");
    const DisplayReport report =
        writeHistoryDisplays(summary, doors_, configuration_, now_, summary_.has_value(), targets_);
    for (const auto& [path, what] : report.files) wrote(path, what);
    if (!files_.topPlayersDoor.empty()) {
      // A pattern without "#" names no file written: then the files are named.
      const long written = report.doorFiles;
      const Text named = holdsDoorNumberPlace(files_.topPlayersDoor) || written == 0
                             ? hostPathOf(files_.topPlayersDoor)
                         : written == 1 ? hostPathOf(report.firstDoorFile)
                                        : hostPathOf(report.firstDoorFile) + " to " +
                                              hostPathOf(report.lastDoorFile);
      result_.output += "Wrote " + plural(written, "file", "files") +
                        " of each door's top players (" + named + ").\n";
    }
    if (summary_) {
      summary_->summary().shown = summary_->summary().covered;
      summary_->commit();
    }
  }

  // A file that may not go where its setting names (display_targets.h) fails the
  // command, once every other file is written.
  void refuseTurnedDown() const { targets_.refuseKept(); }

  CommandResult result() { return std::move(result_); }

 private:
  std::size_t size() const { return static_cast<std::size_t>(files_.topSize); }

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

}  // namespace

CommandResult runBulletins(const SetupRequest& request) {
  const Text directory = normalisedDirectory(request.directory);
  requireDirectory(directory);
  const Configuration configuration = readConfiguration(directory);
  BulletinRun run(directory, configuration);
  if (!anyFile(run.files()))
    refuse(hostPathOf(configurationPath(directory)) +
           " names no bulletin and no web page; name one with zel-setup config " + directory +
           " top-doors FILE (zel-setup config --help lists them all)");
  if (run.files().needHistory() || !run.files().webPage.empty()) refuseHistoryOfNoFile(directory);
  run.countTheHistory();
  // Every file written shares one sync of each directory it is in.
  const SharedDirectorySync directorySync;
  withBoardDoors(directory,
                 [&](const std::vector<BoardDoor>& doors) { run.writeUnderTheLocks(doors); });
  run.writeTheRest();
  run.refuseTurnedDown();
  return run.result();
}

}  // namespace zel
