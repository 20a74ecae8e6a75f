// Records one use of a door in ZEL.DAT: times used + 1, the caller as last user,
// the time and date of now.
#pragma once

#include "database/door_database.h"
#include "foundation/status_display.h"
#include "foundation/text/text.h"
#include "host/clock.h"

namespace zel {

enum class UsageOutcome {
  kRecorded,      // the door's record was rewritten
  kSetupMissing,  // no usable database: the SETUP message is shown, the run ends
};

// Opens zelDirectory + "\ZEL.DAT" as `database`, locks all of it, rewrites the door's record and
// makes it last. With kRecorded the database is left open and locked, its records read into its
// block: the menu is then written from what it holds, before another run can change it, with no
// second open or read. A database shorter than one record is closed and deleted, and kSetupMissing
// returned. Throws RunError 63 for a door number below 1, 5 for a record past the end, a short
// record or a count at 999999 (nothing written), and the record-file codes, each naming the
// database. `recordedAt`, when given, gets the reading of the clock that the record's time and
// date come from, rounded to the whole second as the record shows it. `written`: the command
// line's names, when it named the directory.
UsageOutcome updateUsage(const Text& zelDirectory, float doorNumber, const Text& callerName,
                         StatusDisplay& display, DoorDatabase& database,
                         ClockReading* recordedAt = nullptr, const WrittenNames& written = {});

}  // namespace zel
