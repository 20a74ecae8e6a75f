#include "driver/error_handler.h"

#include <cstdio>
#include <new>

#include "foundation/error_log_entry.h"
#include "foundation/files/file_operations.h"
#include "foundation/files/text_file_writer.h"
#include "foundation/text/date_time_text.h"
#include "foundation/zel_files.h"
#include "host/clock.h"
#include "menu/display_targets.h"

namespace zel {
namespace {

// The handler's steps, named in the report of a failure inside it so that a
// developer knows which of them failed.
enum class HandlerStep : unsigned { kOpenLog = 3, kWriteEntry = 4, kCloseLog = 5 };

// "SSSS:LLLL": the handler step that failed, and the source line of the check
// that raised the failure, both in upper-case hexadecimal.
Text failureLocation(HandlerStep step, const RunError& failure) {
  char location[16];
  std::snprintf(location, sizeof location, "%04X:%04X", static_cast<unsigned>(step) & 0xFFFFU,
                static_cast<unsigned>(failure.line) & 0xFFFFU);
  return location;
}

void appendLogEntry(const RunError& failure, const Text& message, const Text& logPath,
                    const WrittenNames& written, HandlerStep& step) {
  step = HandlerStep::kOpenLog;
  TextFileWriter log;
  log.openForAppend(logPath, written);
  step = HandlerStep::kWriteEntry;
  const ClockReading now = toWholeSecond(readClock());
  for (const Text& line : errorLogEntryLines(
           {dateText(dateOf(now)), timeText(timeOfDayOf(now)), failure.code, message}))
    log.writeLine(line);
  step = HandlerStep::kCloseLog;
  log.close();
}

// A failure of a display file beside the menu (a bulletin, the page, a twin of
// theirs): the use is counted and the menu written, so a log that cannot take
// the entry does not fail the run.
bool besideTheMenu(const RunError& failure, const RunContext& context) {
  if (!failure.setting.empty()) return failure.setting != "menu";
  for (const DisplayTarget& target : displayTargets(context.configuration))
    if (target.setting != "menu" && target.path == failure.fileName) return true;
  return false;
}

}  // namespace

int handleRunError(const RunError& failure, const RunContext& context, StatusConsole& console) {
  const Text message =
      !failure.setting.empty()
          ? refusedTargetText(failure.setting, failure.fileName)
          : handlerMessage(failure.code,
                           failure.fileName.empty() ? context.commandTail : failure.fileName);
  HandlerStep step = HandlerStep::kOpenLog;
  try {
    console.showError(message);
    appendLogEntry(failure, message, context.zelDirectory + kErrorLogName, context.writtenNames,
                   step);
    return 0;
  } catch (const RunError& inner) {
    if (besideTheMenu(failure, context)) return 0;
    // Not handled again: reported as it stands, and the run ends at once.
    console.showUnhandledFailure(standardMessage(inner.code), failureLocation(step, inner));
  } catch (const std::bad_alloc&) {
    const RunError inner(errc::kOutOfMemory);
    console.showUnhandledFailure(standardMessage(inner.code), failureLocation(step, inner));
  }
  closeAllOpenFiles();
  console.waitForKeyIfConsole();
  return 255;
}

}  // namespace zel
