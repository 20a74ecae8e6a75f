/*
 * Words the bulletins' captions, works out where a door's own bulletin goes, and passes each
 * finished page to writeBulletinFile. Each writer forms its caption once and gives it to both the
 * page and the file, so the two agree. The recent and playing-now writers also derive a single
 * moment from the clock reading, which keeps the time in the caption and the time the page works
 * from the same.
 */
#include "menu/bulletins.h"

#include <string>

#include "foundation/text/date_time_text.h"
#include "menu/bulletin_file.h"
#include "menu/when_text.h"

namespace zel {
namespace {

// Only 1 takes the singular, which drops the number. All time is the callers' empty optional, not
// 0, which would read "the Last 0 Days".
Text lastDays(long days) {
  return days == 1 ? Text("the Last Day") : "the Last " + std::to_string(days) + " Days";
}

// With nothing but blanks, or no text at all, find_last_not_of gives npos, and npos + 1 wraps to
// 0, so the whole text is erased.
Text withoutTrailingBlanks(Text text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

Text topDoorsCaption(std::optional<long> days) {
  return days ? "Top Doors of " + lastDays(*days) : Text("Top Doors of All Time");
}

Text topPlayersCaption(std::optional<long> days) {
  return days ? "Top Players of " + lastDays(*days) : Text("Top Players");
}

Text doorPlayersCaption(const Text& description) {
  return "Top Players of " + withoutTrailingBlanks(description);
}

Text recentCaption(const UseMoment& now, bool fourDigitYear) {
  return "Recently Played, as of " + monthDayText(dateOf(now), fourDigitYear) + " " +
         minuteText(timeOfDayOf(now));
}

Text playingNowCaption(const UseMoment& now, bool fourDigitYear) {
  return "Playing Now, as of " + monthDayText(dateOf(now), fourDigitYear) + " " +
         minuteText(timeOfDayOf(now));
}

// Keeps the order of `visits` and asks `description` once per visit, so a door with two open
// visits is looked up twice.
std::vector<PlayingVisit> playingVisitsOf(const std::vector<OpenVisit>& visits,
                                          const std::function<Text(long)>& description) {
  std::vector<PlayingVisit> playing;
  playing.reserve(visits.size());
  for (const OpenVisit& visit : visits)
    playing.push_back(
        {{visit.began.door, description(visit.began.door), visit.began.caller, visit.began.moment},
         visit.began.node});
  return playing;
}

bool writeTopDoorsBulletin(const DisplayTarget& file, const DisplayTargets& targets,
                           const BulletinPages& pages, const RankedList& doors,
                           std::optional<long> days, const ClockReading& now) {
  const Text caption = topDoorsCaption(days);
  return writeBulletinFile(file, targets, pages.dialect(), pages.topDoors(caption, doors), caption,
                           pages.words().utf8Twin, now);
}

// The caption comes from the caller because this table serves both topPlayersCaption and
// doorPlayersCaption.
bool writeTopPlayersBulletin(const DisplayTarget& file, const DisplayTargets& targets,
                             const BulletinPages& pages, const RankedList& callers,
                             const Text& caption, const ClockReading& now) {
  return writeBulletinFile(file, targets, pages.dialect(), pages.topPlayers(caption, callers),
                           caption, pages.words().utf8Twin, now);
}

bool writeRecentBulletin(const DisplayTarget& file, const DisplayTargets& targets,
                         const BulletinPages& pages, const std::vector<RecentUse>& uses,
                         const ClockReading& now) {
  const UseMoment moment = momentOf(now);
  const Text caption = recentCaption(moment, pages.words().fourDigitYear);
  return writeBulletinFile(file, targets, pages.dialect(), pages.recentUses(caption, uses, moment),
                           caption, pages.words().utf8Twin, now);
}

bool writePlayingNowBulletin(const DisplayTarget& file, const DisplayTargets& targets,
                             const BulletinPages& pages, const std::vector<PlayingVisit>& visits,
                             const ClockReading& now) {
  const UseMoment moment = momentOf(now);
  const Text caption = playingNowCaption(moment, pages.words().fourDigitYear);
  return writeBulletinFile(file, targets, pages.dialect(),
                           pages.playingNow(caption, visits, moment), caption,
                           pages.words().utf8Twin, now);
}

namespace {

// Accepts both kinds of path separator. Without one the name starts at 0; after a trailing one it
// starts at pattern.size(), an empty name.
std::size_t nameStartOf(const Text& pattern) {
  const std::size_t separator = pattern.find_last_of("\\/");
  return separator == Text::npos ? 0 : separator + 1;
}

}  // namespace

bool holdsDoorNumberPlace(const Text& pattern) {
  return pattern.find('#', nameStartOf(pattern)) != Text::npos;
}

// Door 12 turns "out/top###.ans" into "out/top012.ans" and "TOP.ANS" into "TOP12.ANS". The
// directory part is copied first and untouched, so a "#" in it stays.
Text doorBulletinPath(const Text& pattern, long door) {
  const std::size_t nameStart = nameStartOf(pattern);
  const Text digits = std::to_string(door);
  Text path = pattern.substr(0, nameStart);
  bool placed = false;
  for (std::size_t at = nameStart; at < pattern.size();) {
    if (pattern[at] != '#') {
      path += pattern[at++];
      continue;
    }
    // The first byte past this run of "#"; npos means the run reaches the end of the pattern.
    const std::size_t run = pattern.find_first_not_of('#', at);
    const std::size_t length = (run == Text::npos ? pattern.size() : run) - at;
    // A number longer than its run is written whole: door 123 in "#" gives "123". The test also
    // keeps the unsigned subtraction from wrapping.
    if (digits.size() < length) path += Text(length - digits.size(), '0');
    path += digits;
    placed = true;
    at += length;
  }
  if (placed) return path;
  // The search starts at the name so that a dot in a directory is not taken. The first dot counts:
  // door 5 turns "top.old.ans" into "top5.old.ans".
  const std::size_t dot = pattern.find('.', nameStart);
  if (dot == Text::npos) return pattern + digits;
  return pattern.substr(0, dot) + digits + pattern.substr(dot);
}

}  // namespace zel
