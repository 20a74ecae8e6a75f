#include "driver/run_sequence.h"

#include <cstdint>
#include <new>
#include <vector>

#include "bbsinput/caller_layout.h"
#include "bbsinput/caller_name.h"
#include "bbsinput/configuration.h"
#include "bbsinput/dialect.h"
#include "bbsinput/display_settings.h"
#include "console/status_console.h"
#include "database/door_database.h"
#include "database/door_layout.h"
#include "database/door_record.h"
#include "database/usage_update.h"
#include "driver/command_line.h"
#include "driver/error_handler.h"
#include "driver/run_context.h"
#include "foundation/files/file_name.h"
#include "foundation/files/file_operations.h"
#include "foundation/files/text_file_writer.h"
#include "foundation/text/number_text.h"
#include "history/usage_history.h"
#include "host/held_directories.h"
#include "host/terminal.h"
#include "menu/board_doors.h"
#include "menu/display_targets.h"
#include "menu/history_displays.h"
#include "menu/menu_writer.h"
#include "menu/web_page.h"

namespace zel {
namespace {

// The use just counted, as the history keeps it: the record's own reading of the
// clock and the caller's name as ZEL.DAT now stores it, without its padding.
UsageUse usageOf(const RunContext& context, const ClockReading& recordedAt) {
  UsageUse use;
  use.moment = momentOf(recordedAt);
  use.door =
      doorRecordNumber(static_cast<double>(context.doorNumber)) - door_layout::kHeaderRecordNumber;
  use.node = context.callerNode;
  use.caller = fitToWidth(context.callerName, door_layout::kLastUserWidth);
  use.caller.erase(use.caller.find_last_not_of(' ') + 1);
  return use;
}

}  // namespace

void readRunInputs(RunContext& context) {
  context.configuration = readConfiguration(context.zelDirectory, context.writtenNames);
  context.dialect = dialectFor(context.configuration);
  const LayoutChoice layout = chooseCallerLayout(context.configuration, context.callerFile);
  const CallerDetails caller =
      readCallerDetails(context.callerFile, layout.layout, context.writtenNames);
  context.callerName = caller.name;
  context.callerNode = caller.node;
  context.doorNumber = toSingle(numberValue(context.doorText));
}

namespace {

// Everything after a successful parse, in its fixed order. Returns normally at
// the end of the run, also when the usage update ends it for want of a database.
void runDoorJob(RunContext& context, StatusConsole& console, std::optional<UsageUse>& counted) {
  console.showBanner();
  console.showStatus(" Reading User Information...", true);
  readRunInputs(context);

  // Open and locked from the usage update to the end of the menu.
  DoorDatabase database;
  ClockReading recordedAt;
  if (updateUsage(context.zelDirectory, context.doorNumber, context.callerName, console, database,
                  &recordedAt, context.writtenNames) == UsageOutcome::kSetupMissing) {
    return;
  }
  counted = usageOf(context, recordedAt);
  // After the record, so that the history never holds a use that ZEL.DAT has not
  // counted; a history that cannot be written fails the run with the use counted.
  // ZEL.DAT stays locked meanwhile: its lock is always taken before USAGE.LOG's,
  // and nothing holds USAGE.LOG's while it waits for ZEL.DAT's.
  const bool history = historySettingIsOn(context.configuration.namedSettings);
  std::uint64_t historyLength = 0;
  if (history)
    historyLength = appendUsageHistory(context.zelDirectory, *counted, context.writtenNames);

  console.markSpinnerPosition();
  console.showStatus(" Creating DOORS Menu for BBS...  ", false);
  const BulletinFiles files = bulletinFiles(context.configuration.namedSettings);
  // With the history, its lists and the page are written once ZEL.DAT's lock is
  // gone, from the doors read here: no node waits for another's files.
  const bool displaysLater = history && (files.needHistory() || pageWrittenFromSummary(files));
  std::vector<BoardDoor> doors;
  // ZEL's own files are no display file's: one that a setting names is left
  // alone, and logged once the others are written.
  const DisplayTargets targets(context.zelDirectory, context.configuration, context.writtenNames);
  {
    // The display files share their directories' syncs, made before the locks go.
    const SharedDirectorySync directorySync;
    writeMenu(database, context.configuration, context.dialect, console, targets);
    // The board's web page, where ZEL.CFG names one and no history is kept, after
    // the menu callers wait for and under the same locks, so that the last run to
    // finish leaves the newest.
    const Text& webPage = files.path(Bulletin::kWeb);
    if (!webPage.empty() && !displaysLater)
      writeWebPage(webPage, database, context.zelDirectory, context.configuration, targets);
    if (displaysLater)
      withBoardDoors(database, [&](const std::vector<BoardDoor>& all) { doors = all; });
  }
  database.close();
  if (displaysLater)
    writeFreshDisplays(context.zelDirectory, context.configuration, doors, historyLength, targets);
  targets.refuseKept();
  console.finishStatus();
}

}  // namespace

CountedUse countDoorUse(const std::vector<std::string>& arguments, StatusConsole& console) {
  CountedUse run;
  RunContext& context = run.context;
  context.commandTail = commandTailFrom(arguments);
  // The run's files are reached from their directories' descriptors, ERROR.LOG's too.
  const DirectoryHold heldDirectories;

  try {
    const std::optional<CommandParameters> parameters = parseCommandTail(context.commandTail);
    if (!parameters) {
      console.showUsage();
    } else {
      context.doorText = parameters->doorText;
      context.zelDirectory = parameters->zelDirectory;
      context.callerFile = parameters->callerFile;
      if (const auto written = parseCommandTail(commandTailAsWritten(arguments)))
        context.writtenNames = {written->zelDirectory, written->callerFile};
      runDoorJob(context, console, run.use);
    }
  } catch (const RunError& failure) {
    run.exitStatus = handleRunError(failure, context, console);
  } catch (const std::bad_alloc&) {
    run.exitStatus = handleRunError(RunError(errc::kOutOfMemory), context, console);
  }

  closeAllOpenFiles();
  return run;
}

int runZel(const std::vector<std::string>& arguments, std::chrono::milliseconds keyWait) {
  // Asked of the program by a person, not by a door: no screen, no files.
  if (const std::optional<Text> information = programInformation(arguments)) {
    writeStandardOutput(*information);
    return 0;
  }

  // The console comes first: from here on the interrupt keys cannot stop the run.
  const std::unique_ptr<StatusConsole> console = StatusConsole::forStandardOutput(keyWait);
  const int exitStatus = countDoorUse(arguments, *console).exitStatus;
  console->restoreHost();
  return exitStatus;
}

}  // namespace zel
