// The whole run, from the command line to the exit status.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "console/status_console.h"
#include "driver/run_context.h"
#include "history/usage_line.h"

namespace zel {

// How long the report of a failure inside the error handler waits for a key on
// the console before the run ends as if one had been pressed.
inline constexpr std::chrono::milliseconds kUnattendedKeyWait = std::chrono::seconds(30);

// What one run counted, for zel-door, which runs the same sequence before the door.
struct CountedUse {
  RunContext context;           // as far as the run filled it in
  std::optional<UsageUse> use;  // the use ZEL.DAT counted, as the history keeps it
  int exitStatus = 0;           // as runZel's
};

// The whole run of zel on `arguments` (the door's three parameters), shown on
// `console`: every file, lock, history line, menu, top list and web page, and a
// failure's ERROR.LOG entry, as zel leaves them. Never throws.
CountedUse countDoorUse(const std::vector<std::string>& arguments, StatusConsole& console);

// The run's first step: ZEL.CFG, its dialect, the caller's drop file and the door's
// number into `context`. Throws the RunErrors of those files.
void readRunInputs(RunContext& context);

// Runs ZEL on the program's arguments (without the program name) and returns the
// exit status: 0 at every end but a failure inside the error handler, 255 then.
// `keyWait` is kUnattendedKeyWait but in the test build that waits less.
int runZel(const std::vector<std::string>& arguments,
           std::chrono::milliseconds keyWait = kUnattendedKeyWait);

}  // namespace zel
