// web: the board's web page, or its data as JSON, written to a file or to
// standard output.
#include "setup/board/web_command.h"

#include "bbsinput/configuration.h"
#include "bbsinput/display_settings.h"
#include "host/clock.h"
#include "host/terminal.h"
#include "menu/board_statistics.h"
#include "menu/bulletin_file.h"
#include "menu/display_targets.h"
#include "menu/web_page.h"
#include "setup/board/board_json.h"
#include "setup/setup_commands.h"
#include "setup/setup_failure.h"
#include "setup/usage/history_state.h"
#include "setup/whole_file.h"
#include "setup/zel_directory.h"

namespace zel {

namespace {

// Everything that can be read without ZEL.DAT is gathered first. The page is then built as one
// text inside the withBoardDoors callback, and leaves it through the captured variables written
// and doors.
CommandResult webWritten(const WebWords& request) {
  const Text directory = normalisedDirectory(request.directory);
  requireDirectory(directory);
  const Configuration configuration = readConfiguration(directory);
  refuseHistoryOfNoFile(directory);
  const BulletinFiles files = bulletinFiles(configuration.namedSettings);
  // The clock is read once, so every count and date on one page is measured from the same moment.
  const ClockReading now = readClock();
  const bool toStandardOutput = request.outputFile == "-";
  // The page's file, or any other a sysop names, is never one of ZEL's own.
  const DisplayTargets targets(directory, configuration);
  CommandResult result;
  Text written;
  long doors = 0;
  withBoardDoors(directory, [&](const std::vector<BoardDoor>& all) {
    const BoardStatistics statistics = boardStatistics(all, directory, files, now);
    // The statistics exist only inside the callback, so the number of doors is kept here for the
    // closing message.
    doors = static_cast<long>(statistics.doors.size());
    written =
        request.json ? boardJson(statistics, configuration) : webPage(statistics, configuration);
    // A file is replaced under ZEL.DAT's locks, as a run replaces it; standard
    // output, which may wait on a reader, only once they are gone.
    if (!toStandardOutput) {
      // The refusal must stand before the replacement: after it, the named file would already be
      // overwritten.
      targets.refuse({"web", request.outputFile});
      replaceDisplayFile(request.outputFile, written);
    }
  });
  // With "-" the output is the page or the JSON alone. A "Wrote" line added to it would spoil the
  // document for the program that reads it.
  if (toStandardOutput) {
    result.output = written;
    return result;
  }
  result.output = "Wrote " + hostPathOf(request.outputFile) + " (" +
                  (request.json ? Text("the JSON of ") : Text("the web page of ")) +
                  std::to_string(doors) + (doors == 1 ? " door" : " doors") + ").\n";
  return result;
}

constexpr char kWebFooter[] =
    R"(Writes one self-contained HTML page in UTF-8 of DIR's doors (number,
description, last user, times used, last use with its year), the doors used most
(all time, the last 7 and 30 days), the callers who used them most in the last 30
days and the latest uses, in the menu's colours; FILE "-" is standard output. With
--json, the same as one JSON document (its schema: zel-files(5)). With zel-setup
config DIR web FILE, every run of zel rewrites the page too.)";

}  // namespace

void WebWords::take(const CLI::App& command, const Text& hint) {
  directory = takenDirectory(command, directory, hint);
  // A required FILE given as "" still counts as given, so the empty name has to be refused here.
  if (outputFile.empty()) refuseUsage("web: FILE is empty" + hint);
}

// The parser stores into the fields of words through references, so the object must live until
// parsing is done. It is on the heap, and handing the pointer to the caller does not move it.
std::unique_ptr<CommandWords> declareWeb(CLI::App& app) {
  auto words = std::make_unique<WebWords>();
  CLI::App* web =
      addCommand(app, "web", "write the board's web page (or its JSON) to FILE", kWebFooter);
  addDirectory(*web, words->directory);
  web->add_option("FILE", words->outputFile, "the page to write, or - for standard output")
      ->required()
      ->type_name("");
  flag(*web, "--json", words->json, "the page's data as one JSON document instead");
  return words;
}

int runWeb(const CommandWords& words) {
  report(webWritten(wordsAs<WebWords>(words)));
  return kSetupSucceeded;
}

}  // namespace zel
