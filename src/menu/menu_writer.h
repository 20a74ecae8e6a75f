// Rewrites the doors menu display file from the database: a boxed table of every
// door, sixteen to a page, in the dialect's display codes.
#pragma once

#include "bbsinput/configuration.h"
#include "bbsinput/dialect.h"
#include "database/door_database.h"
#include "foundation/status_display.h"
#include "foundation/text.h"

namespace zel {

// Replaces configuration.menuFile with the menu of `database`, which the usage
// update left open and locked whole (updateUsage), turning the spinner once per
// record visited, and closes the database. On a failure the previous menu stays
// whole. Throws the RunError of the failing file or text operation; from the
// menu's opening on, it names the menu. `written`: the command line's names,
// which the menu's name may begin with.
void writeMenu(DoorDatabase& database, const Configuration& configuration, Dialect dialect,
               StatusDisplay& display, const WrittenNames& written = {});
// The same for a menu written without a use counted first: opens zelDirectory +
// "\ZEL.DAT" (a missing one is RunError 53, never created) and locks it whole as
// a run's usage update does. Its failures before the menu's name the database.
void writeMenu(const Text& zelDirectory, const Configuration& configuration, Dialect dialect,
               StatusDisplay& display);

}  // namespace zel
