// The one place where a run's failures are handled: shown on the screen, appended
// to ERROR.LOG in the ZEL directory, and the run ended.
#pragma once

#include "console/status_console.h"
#include "driver/run_context.h"
#include "foundation/run_error.h"

namespace zel {

// Shows the failure in the handler's words (handlerMessage, naming its file, or
// the command tail for a failure before any file), appends its three-line entry
// to ERROR.LOG (error_log_entry.h) and returns the exit status: 0, or 255 when
// the handler itself fails (then the failure is reported on standard output,
// every open file closed, and a key awaited when a person sits at the console).
// Never throws.
int handleRunError(const RunError& failure, const RunContext& context, StatusConsole& console);

}  // namespace zel
