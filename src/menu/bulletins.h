// Each kind of bulletin written to its file: its caption above the table and the
// title of an ANSI file's SAUCE record.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "foundation/files/written_names.h"
#include "foundation/text/text.h"
#include "history/history_lines.h"
#include "history/visits_file.h"
#include "host/clock.h"
#include "menu/bulletin_pages.h"
#include "menu/display_targets.h"
#include "menu/ranked_list.h"

namespace zel {

// "Top Doors of All Time" (no days), "Top Doors of the Last 7 Days", "... Day".
Text topDoorsCaption(std::optional<long> days);
// "Top Players", "Top Players of the Last 30 Days", or "Top Players of " and a
// door's description without its trailing blanks.
Text topPlayersCaption(std::optional<long> days);
Text doorPlayersCaption(const Text& description);
// "Recently Played, as of 12-31 21:04" (with the year where the sysop asks).
Text recentCaption(const UseMoment& now, bool fourDigitYear);

// "Playing Now, as of 12-31 21:04".
Text playingNowCaption(const UseMoment& now, bool fourDigitYear);

// The visits of playingVisits as the bulletin shows them, each door's description
// from `description` (CP437 as stored, empty for a door ZEL.DAT lacks).
std::vector<PlayingVisit> playingVisitsOf(const std::vector<OpenVisit>& visits,
                                          const std::function<Text(long)>& description);

// Each replaces file.path where `targets` lets it (writeBulletinFile, whose
// result it returns), its failures naming each file.
bool writeTopDoorsBulletin(const DisplayTarget& file, const DisplayTargets& targets,
                           const BulletinPages& pages, const RankedList& doors,
                           std::optional<long> days, const ClockReading& now);
bool writeTopPlayersBulletin(const DisplayTarget& file, const DisplayTargets& targets,
                             const BulletinPages& pages, const RankedList& callers,
                             const Text& caption, const ClockReading& now);
bool writeRecentBulletin(const DisplayTarget& file, const DisplayTargets& targets,
                         const BulletinPages& pages, const std::vector<RecentUse>& uses,
                         const ClockReading& now);
bool writePlayingNowBulletin(const DisplayTarget& file, const DisplayTargets& targets,
                             const BulletinPages& pages, const std::vector<PlayingVisit>& visits,
                             const ClockReading& now);

// The file of one door's top players: each run of "#" in the last component of
// `pattern` becomes the door's number, zero-padded to the run's length; a pattern
// without "#" gets the number before its extension.
Text doorBulletinPath(const Text& pattern, long door);

// Whether the last component of `pattern` holds a "#" for the door's number.
bool holdsDoorNumberPlace(const Text& pattern);

}  // namespace zel
