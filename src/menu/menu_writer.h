// Rewrites the doors menu display file from the database: a boxed table of every
// door, sixteen to a page, in the dialect's display codes.
#pragma once

#include "bbsinput/configuration.h"
#include "bbsinput/dialect.h"
#include "database/door_database.h"
#include "foundation/status_display.h"
#include "foundation/text.h"

namespace zel {

// Opens zelDirectory + "\ZEL.DAT" for a pass over every door, as the menu's pass
// and every display file made of it read it: never created, the header locked,
// and then every door the pass lists, until the database is closed. Returns the
// header's record count. currentFileName names the database first. Throws 53 for
// a missing database, 5 for a header without a count, and the record file's codes.
double openForPass(DoorDatabase& database, const Text& zelDirectory, Text& currentFileName);

// Reads zelDirectory + "\ZEL.DAT" and replaces configuration.menuFile with the new
// menu, turning the spinner once per record visited. currentFileName holds each
// file's path before it is opened. On a failure the previous menu stays whole.
// Throws the RunError of the failing file or text operation.
void writeMenu(const Text& zelDirectory, const Configuration& configuration, Dialect dialect,
               Text& currentFileName, StatusDisplay& display);

}  // namespace zel
