// Rewrites the doors menu display file from the database: a boxed table of every
// door, sixteen to a page, in the dialect's display codes.
#pragma once

#include "bbsinput/configuration.h"
#include "bbsinput/dialect.h"
#include "foundation/status_display.h"
#include "foundation/text.h"

namespace zel {

// Reads zelDirectory + "\ZEL.DAT" and replaces configuration.menuFile with the new
// menu, turning the spinner once per record visited. currentFileName holds each
// file's path before it is opened. On a failure the previous menu stays whole.
// Throws the RunError of the failing file or text operation.
void writeMenu(const Text& zelDirectory, const Configuration& configuration, Dialect dialect,
               Text& currentFileName, StatusDisplay& display);

}  // namespace zel
