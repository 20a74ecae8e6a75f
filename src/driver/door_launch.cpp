/*
 * Carries one visit from the limit check to its recorded end. launchDoor reads the inputs, takes a
 * place under the door's limit, counts the use, opens the visit in VISITS.DAT, runs the door, then
 * records the end and clears the visit. Without a command it stops once the visit is open, and a
 * later --end run finds that visit by node and closes it. The helpers catch RunError and bad_alloc
 * from their file work, so a failure there costs a record or a display but does not keep the door
 * from starting.
 */
#include "driver/door_launch.h"

#include <new>
#include <optional>

#include "bbsinput/door_limit.h"
#include "console/plain_screen.h"
#include "console/status_console.h"
#include "database/door_database.h"
#include "database/door_layout.h"
#include "database/door_record.h"
#include "driver/command_line.h"
#include "driver/error_handler.h"
#include "driver/run_sequence.h"
#include "foundation/files/file_name.h"
#include "foundation/files/file_operations.h"
#include "foundation/zel_files.h"
#include "history/calendar.h"
#include "history/usage_history.h"
#include "history/visits_file.h"
#include "host/clock.h"
#include "host/door_process.h"
#include "host/terminal.h"
#include "menu/bulletin_pages.h"
#include "menu/bulletins.h"
#include "menu/busy_notice.h"
#include "menu/display_targets.h"
#include "menu/menu_writer.h"
#include "menu/web_page.h"

namespace zel {
namespace {

// Takes the place of the caller's terminal when a console is needed but nothing may be shown.
class DiscardedBytes final : public ByteSink {
 public:
  void write(std::string_view /*bytes*/) override {}
};

// The inputs of a run, read before it (for the limit) or instead of it (--end);
// what cannot be read is left as the run would find it.
RunContext runInputs(const DoorRequest& request) {
  RunContext context;
  context.commandTail = commandTailFrom(request.parameters);
  const auto parameters = parseCommandTail(context.commandTail);
  // The context then has an empty ZEL directory, which openVisits and writeNowFiles take as
  // nothing to do.
  if (!parameters) return context;
  context.doorText = parameters->doorText;
  context.zelDirectory = parameters->zelDirectory;
  context.callerFile = parameters->callerFile;
  // Both tails have their blanks in the same places, so the written names match the upper-cased
  // ones part by part.
  if (const auto written = parseCommandTail(commandTailAsWritten(request.parameters)))
    context.writtenNames = {written->zelDirectory, written->callerFile};
  try {
    readRunInputs(context);
  } catch (const RunError&) {
  } catch (const std::bad_alloc&) {
  }
  closeAllOpenFiles();
  return context;
}

// Door numbers leave the header record out; doorDescription adds the one back to read the record.
long doorOf(const RunContext& context) {
  return doorRecordNumber(static_cast<double>(context.doorNumber)) -
         door_layout::kHeaderRecordNumber;
}

UsageUse momentNow(long door, const Text& node, const Text& caller) {
  const ClockReading now = readClock();
  UsageUse use;
  use.moment = momentOf(now);
  use.door = door;
  use.node = node;
  use.caller = caller;
  return use;
}

long secondsBetween(const UsageUse& from, const UsageUse& to) {
  const long seconds = static_cast<long>((to.moment - from.moment).count());
  // The wall clock can be set back during a visit, which would give a negative length.
  return seconds < 0 ? 0 : seconds;
}

// Appends the end when the directory keeps a history; a failure is passed over:
// the door has been played either way.
void recordEnd(const RunContext& context, const VisitEnd& end) {
  if (!historySettingIsOn(context.configuration.namedSettings)) return;
  try {
    appendVisitEnd(context.zelDirectory, end, context.writtenNames);
  } catch (const RunError&) {
  } catch (const std::bad_alloc&) {
  }
}

// The node's earlier visit that nobody closed: its launcher ended first.
void closeUnseen(VisitsFile& visits, const RunContext& context, const Text& node) {
  const std::optional<OpenVisit> earlier = visits.visitOf(node);
  if (!earlier || earlier->live) return;
  VisitEnd end;
  end.ended = momentNow(earlier->began.door, earlier->began.node, earlier->began.caller);
  end.how = VisitEnd::How::kUnseen;
  recordEnd(context, end);
  visits.clear(node);
}

// A display file's bytes as they are (at most 64 KiB of them).
Text readDisplayFile(const Text& name, const WrittenNames& written) {
  const FileName file = resolveFileName(name, written);
  HostFile host;
  if (host.open(file.hostPath, HostFile::Access::kRead, HostFile::Creation::kExisting) != 0)
    return {};
  Text bytes(std::size_t{64} * 1024, '\0');
  std::size_t done = 0;
  // A failed read counts as an empty file, which showBusy answers with the built-in notice.
  if (host.readAt(0, bytes.data(), bytes.size(), done) != 0) done = 0;
  static_cast<void>(host.close());
  bytes.resize(done);
  return bytes;
}

Text doorDescription(const RunContext& context, long door) {
  try {
    DoorDatabase database;
    // Refusing a missing file keeps a mere look at the description from creating a database.
    database.open(databasePath(context.zelDirectory), RecordFile::Missing::kRefuse,
                  context.writtenNames);
    const std::optional<DoorRecord> record =
        decodeDoor(database.readDoorRecord(static_cast<std::int32_t>(door) + 1));
    database.close();
    if (!record) return {};
    Text description = record->description;
    // For a description of blanks only, the search gives npos; adding 1 wraps to 0 and the whole
    // text is erased.
    description.erase(description.find_last_not_of(' ') + 1);
    return description;
  } catch (const RunError&) {
  } catch (const std::bad_alloc&) {
  }
  closeAllOpenFiles();
  return {};
}

// The busy file on standard output, the caller's terminal: the sysop's BUSY
// file as it is, or ZEL's own.
void showBusy(const RunContext& context, VisitsFile& visits, long door) {
  if (const NamedSetting* busy = findSetting(context.configuration.namedSettings, kBusySetting)) {
    try {
      const Text bytes = readDisplayFile(busy->value, context.writtenNames);
      if (!bytes.empty()) {
        writeStandardOutput(bytes);
        return;
      }
    } catch (const RunError&) {
    } catch (const std::bad_alloc&) {
    }
    closeAllOpenFiles();
  }
  // The first live visit to this door is the one the notice names; with none, the sentence is made
  // without it.
  std::optional<UsageUse> inside;
  for (const OpenVisit& visit : visits.openVisits()) {
    if (visit.live && visit.began.door == door) {
      inside = visit.began;
      break;
    }
  }
  const Text sentence = busySentence(door, doorDescription(context, door), inside);
  writeStandardOutput(busyNoticeBytes(context.dialect, sentence, readClock()));
}

// The NOW bulletin and the web page (whose table of who is playing changes too)
// rewritten from VISITS.DAT as it stands; a failure is logged as a run's failure
// with a display file is, and the caller goes on to the door.
void writeNowFiles(const RunContext& context) {
  const BulletinFiles files = bulletinFiles(context.configuration.namedSettings);
  const Text& now = files.path(Bulletin::kNow);
  const Text& web = files.path(Bulletin::kWeb);
  // With neither file configured, or no directory, neither visits nor database are read.
  if ((now.empty() && web.empty()) || context.zelDirectory.empty()) return;
  try {
    const DisplayTargets targets(context.zelDirectory, context.configuration, context.writtenNames);
    if (!now.empty()) {
      const std::vector<OpenVisit> visits =
          playingVisits(context.zelDirectory, context.writtenNames)
              .value_or(std::vector<OpenVisit>{});
      writePlayingNowBulletin(
          {Text(bulletinRow(Bulletin::kNow).name), now}, targets,
          BulletinPages(context.configuration, context.dialect),
          playingVisitsOf(visits, [&](long door) { return doorDescription(context, door); }),
          readClock());
    }
    if (!web.empty()) {
      DoorDatabase database;
      openForPass(database, context.zelDirectory);
      writeWebPage(web, database, context.zelDirectory, context.configuration, targets);
      database.close();
    }
    targets.refuseKept();
  } catch (const RunError& failure) {
    DiscardedBytes discarded;
    // The error handler needs a console, but its message must not reach the caller's screen just
    // before the door starts. Its status is ignored for the same reason: the door runs anyway.
    const std::unique_ptr<StatusConsole> console =
        StatusConsole::overScreen(std::make_unique<PlainScreen>(discarded), discarded);
    static_cast<void>(handleRunError(failure, context, *console));
    console->restoreHost();
  } catch (const std::bad_alloc&) {
  }
  closeAllOpenFiles();
}

bool openVisits(VisitsFile& visits, const RunContext& context) {
  if (context.zelDirectory.empty()) return false;
  try {
    visits.open(context.zelDirectory, context.writtenNames);
    return true;
  } catch (const RunError&) {
  } catch (const std::bad_alloc&) {
  }
  return false;
}

int endBatchVisit(const DoorRequest& request) {
  const RunContext context = runInputs(request);
  VisitsFile visits;
  if (!openVisits(visits, context)) return 0;
  const long door = doorOf(context);
  const std::optional<OpenVisit> visit = visits.visitOf(context.callerNode);
  // Only a visit without a live launcher and to the same door is closed: --end for door 5 leaves a
  // visit to door 3 as it is.
  if (visit && !visit->live && visit->began.door == door) {
    VisitEnd end;
    end.ended = momentNow(door, visit->began.node, visit->began.caller);
    // The visit began in another process, so its length comes from the stored moment and not from
    // a steady clock.
    end.seconds = secondsBetween(visit->began, end.ended);
    end.how = VisitEnd::How::kBatch;
    recordEnd(context, end);
    visits.clear(context.callerNode);
  }
  visits.close();
  writeNowFiles(context);
  return 0;
}

VisitEnd endOf(const UsageUse& began, const DoorEnd& door, long seconds) {
  VisitEnd end;
  end.ended = momentNow(began.door, began.node, began.caller);
  end.seconds = seconds;
  end.value = door.value;
  switch (door.kind) {
    case DoorEnd::Kind::kExited:
      end.how = VisitEnd::How::kExit;
      break;
    case DoorEnd::Kind::kHungUp:
      end.how = VisitEnd::How::kHangUp;
      break;
    case DoorEnd::Kind::kKilled:
      end.how = VisitEnd::How::kKilled;
      break;
    // A door that never started is recorded as an exit, with the status zel-door itself returns as
    // its value.
    case DoorEnd::Kind::kNotStarted:
      end.how = VisitEnd::How::kExit;
      end.value = door.exitStatus;
      break;
  }
  return end;
}

}  // namespace

int launchDoor(const DoorRequest& request) {
  if (request.end) return endBatchVisit(request);
  const bool watched = !request.command.empty();

  // The limit is looked at before anything is counted: a caller kept out has
  // not used the door.
  const RunContext before = runInputs(request);
  VisitsFile visits;
  const bool visitsOpen = openVisits(visits, before);
  // The batch form gets 0, meaning no limit. The limit is also passed over when VISITS.DAT could
  // not be opened, since there is nothing to count places in.
  const int limit = watched ? doorLimit(before.configuration.namedSettings, doorOf(before)) : 0;
  if (visitsOpen && limit > 0 && !visits.takePlace(doorOf(before), limit)) {
    showBusy(before, visits, doorOf(before));
    return kDoorBusyStatus;
  }

  CountedUse run;
  {
    // Declared before the console that writes to it, so it is destroyed after it. The block ends
    // the console before the door takes over the terminal.
    DiscardedBytes discarded;
    const std::unique_ptr<StatusConsole> console =
        request.show
            ? StatusConsole::forStandardOutput(std::chrono::seconds(30))
            : StatusConsole::overScreen(std::make_unique<PlainScreen>(discarded), discarded);
    run = countDoorUse(request.parameters, *console);
    console->restoreHost();
  }
  const RunContext& context = run.context;
  // When no use was recorded, one is made from the clock so that the visit still has a beginning.
  const UsageUse began =
      run.use ? *run.use : momentNow(doorOf(context), context.callerNode, context.callerName);

  bool visitOpen = false;
  if (visitsOpen) {
    // Must come before begin, as both go by the node: afterwards the lookup could find the new
    // visit and close it.
    closeUnseen(visits, context, began.node);
    visitOpen = visits.begin(began, watched);
  }
  writeNowFiles(context);
  if (!watched) {
    // The visit stays open in the file for the --end run.
    visits.close();
    return 0;
  }
  // A steady clock keeps the length right even if the time of day is changed while the door runs.
  const auto start = std::chrono::steady_clock::now();
  const DoorEnd door = runDoorProgram(request.command, kHangUpGrace);
  const auto played = std::chrono::steady_clock::now() - start;
  // Adding 500 before the division rounds to the nearest second: 1499 ms gives 1 and 1500 ms gives
  // 2.
  const long seconds =
      static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(played).count() +
                        500) /
      1000;
  recordEnd(context, endOf(began, door, seconds));
  // Cleared before the files are written again, so that the caller is no longer listed as playing.
  if (visitOpen) visits.clear(began.node);
  visits.close();
  writeNowFiles(context);
  return door.exitStatus;
}

}  // namespace zel
