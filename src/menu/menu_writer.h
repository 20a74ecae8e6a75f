// Rewrites the doors menu display file from the database: a boxed table of every
// door, sixteen to a page, in the dialect's display codes.
#pragma once

#include <vector>

#include "bbsinput/configuration.h"
#include "bbsinput/dialect.h"
#include "database/door_database.h"
#include "foundation/status_display.h"
#include "foundation/text/text.h"
#include "host/clock.h"
#include "menu/display_targets.h"

namespace zel {

// Opens zelDirectory + "\ZEL.DAT" for a pass over every door, as zel-setup's
// menu and every display file made of it read it: never created, and locked
// whole as a run's usage update locks it, until the database is closed. Returns
// the header's record count. Throws 53 for a missing database, 5 for a header
// without a count, and the record file's codes, each naming the database.
double openForPass(DoorDatabase& database, const Text& zelDirectory);

// Replaces configuration.menuFile with the menu of `database`, which the usage
// update (or openForPass) left open and locked whole, turning the spinner once per
// record visited; then, where the named settings ask for them, the menu's UTF-8
// twin and the all-time top doors bulletin out of the same pass, each replaced
// whole under the same locks. The database stays open and locked for the caller
// to close. On a failure the previous files stay whole. Throws the RunError of the
// failing file or text operation; from the menu's opening on, it names the menu
// (the twin and the bulletin their own). `targets` (display_targets.h) of the
// same configuration: a menu they refuse is RunError 55 before anything is
// written; a twin or bulletin they turn down is left alone (mayWrite), for the
// caller to refuseKept once it has written what it may.
void writeMenu(DoorDatabase& database, const Configuration& configuration, Dialect dialect,
               StatusDisplay& display, const DisplayTargets& targets);
// The same for a menu written without a use counted first: openForPass, the
// menu, and the database closed; then refuseKept.
void writeMenu(const Text& zelDirectory, const Configuration& configuration, Dialect dialect,
               StatusDisplay& display);

// The bytes writeMenu would write for the doors `doorTexts` (door 1 first, each
// a record's text) at `now`, without its twin or top list, kept in memory: what
// a sysop looks at before anything is saved. Writes and locks nothing.
Text menuText(const std::vector<Text>& doorTexts, const Configuration& configuration,
              Dialect dialect, StatusDisplay& display, const ClockReading& now);

}  // namespace zel
