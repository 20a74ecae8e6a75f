// The board's web page: one self-contained HTML5 file in UTF-8 (no scripts, no
// external files, a policy that allows neither) with the doors table and the top
// and recently-played lists, in the menu's colours on black, CP437 shown as
// Unicode. Readable on a phone, where each row becomes a block of labelled lines;
// every table has a caption and header cells, the page a language.
#pragma once

#include "bbsinput/configuration.h"
#include "database/door_database.h"
#include "foundation/text/text.h"
#include "menu/board_statistics.h"
#include "menu/display_targets.h"

namespace zel {

// The page of `statistics`, coloured by the codes of `configuration` (lines 3-15,
// in any dialect's form) and titled by its title lines (ZEL's or the sysop's).
Text webPage(const BoardStatistics& statistics, const Configuration& configuration);

// `cp437` as UTF-8 with the five characters that HTML reads as markup ("<", ">",
// "&", '"', "'") as their references.
Text htmlText(const Text& cp437);

// Replaces `path` with the page (as the menu is replaced) where `targets` lets
// it be written there (mayWrite), and says whether it did: the doors of
// `database`, which is open and locked whole (a run's usage update), and the
// history's last days (board_statistics.h) of zelDirectory, written while the
// locks are held, so that the last run to finish leaves the newest page.
// Throws their RunErrors, each naming its file.
bool writeWebPage(const Text& path, DoorDatabase& database, const Text& zelDirectory,
                  const Configuration& configuration, const DisplayTargets& targets);

}  // namespace zel
