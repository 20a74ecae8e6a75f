// Records one use of a door in ZEL.DAT: times used + 1, the caller as last user,
// the time and date of now.
#pragma once

#include "foundation/status_display.h"
#include "foundation/text.h"
#include "host/clock.h"

namespace zel {

enum class UsageOutcome {
  kRecorded,      // the door's record was rewritten
  kSetupMissing,  // no usable database: the SETUP message is shown, the run ends
};

// Opens zelDirectory + "\ZEL.DAT" (stored in currentFileName first) and rewrites
// the door's record under an exclusive lock on that record. A database shorter
// than one record is deleted and kSetupMissing returned. Throws RunError 63 for a
// door number below 1, 5 for a record past the end, a short record or a count at
// 999999 (nothing written), and the record-file codes. `recordedAt`, when given,
// gets the reading of the clock that the record's time and date come from.
UsageOutcome updateUsage(const Text& zelDirectory, float doorNumber, const Text& callerName,
                         Text& currentFileName, StatusDisplay& display,
                         ClockReading* recordedAt = nullptr);

}  // namespace zel
