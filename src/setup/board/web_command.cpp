// web: the board's web page, or its data as JSON, written to a file or to
// standard output.
#include "bbsinput/configuration.h"
#include "bbsinput/display_settings.h"
#include "host/clock.h"
#include "host/terminal.h"
#include "menu/board_statistics.h"
#include "menu/bulletin_file.h"
#include "menu/display_targets.h"
#include "menu/web_page.h"
#include "setup/board/board_json.h"
#include "setup/command_line/setup_commands.h"
#include "setup/usage/history_state.h"
#include "setup/whole_file.h"
#include "setup/zel_directory.h"

namespace zel {

CommandResult runWeb(const SetupRequest& request) {
  const Text directory = normalisedDirectory(request.directory);
  requireDirectory(directory);
  const Configuration configuration = readConfiguration(directory);
  refuseHistoryOfNoFile(directory);
  const BulletinFiles files = bulletinFiles(configuration.namedSettings);
  const ClockReading now = readClock();
  const bool toStandardOutput = request.outputFile == "-";
  // The page's file, or any other a sysop names, is never one of ZEL's own.
  const DisplayTargets targets(directory, configuration);
  CommandResult result;
  Text written;
  long doors = 0;
  withBoardDoors(directory, [&](const std::vector<BoardDoor>& all) {
    const BoardStatistics statistics = boardStatistics(all, directory, files, now);
    doors = static_cast<long>(statistics.doors.size());
    written =
        request.json ? boardJson(statistics, configuration) : webPage(statistics, configuration);
    // A file is replaced under ZEL.DAT's locks, as a run replaces it; standard
    // output, which may wait on a reader, only once they are gone.
    if (!toStandardOutput) {
      targets.refuse({"web", request.outputFile});
      replaceDisplayFile(request.outputFile, written);
    }
  });
  if (toStandardOutput) {
    result.output = written;
    return result;
  }
  result.output = "Wrote " + hostPathOf(request.outputFile) + " (" +
                  (request.json ? Text("the JSON of ") : Text("the web page of ")) +
                  std::to_string(doors) + (doors == 1 ? " door" : " doors") + ").\n";
  return result;
}

}  // namespace zel
