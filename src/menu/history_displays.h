// The display files made of the usage history (RECENT, TOP-DOORS-WEEK, -MONTH,
// -PERIOD, TOP-PLAYERS, TOP-PLAYERS-DOOR) and the web page, written from the
// history's summary (usage_summary.h) while its lock is held: by each run once
// ZEL.DAT's lock is gone, so that no node waits for another's files, and by
// zel-setup bulletins.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "bbsinput/configuration.h"
#include "bbsinput/display_settings.h"
#include "foundation/files/written_names.h"
#include "foundation/text/text.h"
#include "history/usage_summary.h"
#include "host/clock.h"
#include "menu/board_doors.h"
#include "menu/display_targets.h"

namespace zel {

// What the summary counts for the files: their periods and the page's, and each
// door's callers where TOP-PLAYERS-DOOR is named.
SummaryShape summaryShape(const BulletinFiles& files);

// What was written, for zel-setup's words.
struct DisplayReport {
  std::vector<std::pair<Text, Text>> files;  // each file and what it holds
  long doorFiles = 0;                        // TOP-PLAYERS-DOOR's, the first and the last
  Text firstDoorFile, lastDoorFile;
};

// Replaces every history list of `configuration`, and the page where `page` asks,
// from `summary`, ZEL.DAT's `doors` and zelDirectory's VISITS.DAT, each where `targets` lets it
// (mayWrite); of TOP-PLAYERS-DOOR's files those of `changedDoors` only, where it is given. Throws
// the files' RunErrors, naming each.
DisplayReport writeHistoryDisplays(const Text& zelDirectory, const UsageSummary& summary,
                                   const std::vector<BoardDoor>& doors,
                                   const Configuration& configuration, const ClockReading& now,
                                   bool page, const DisplayTargets& targets,
                                   const std::set<long>* changedDoors = nullptr);

// A run's: once ZEL.DAT's lock is gone, the summary brought up to the history's
// end under its lock, and the lists and the page written from it and from `doors`
// (read under ZEL.DAT's lock when the history was `shownLength` long), unless a
// run that read ZEL.DAT later wrote them already. Does nothing without a file
// to write.
void writeFreshDisplays(const Text& zelDirectory, const Configuration& configuration,
                        const std::vector<BoardDoor>& doors, std::uint64_t shownLength,
                        const DisplayTargets& targets);

// Whether a run with the history on writes the page here rather than under
// ZEL.DAT's lock: the page is on and the history's summary is to be kept.
bool pageWrittenFromSummary(const BulletinFiles& files);

}  // namespace zel
