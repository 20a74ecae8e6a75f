/*
 * Turns the board's statistics into one JSON document, with boardJson building it from small
 * helpers for title lines, last-use dates and ranked lists. CP437 texts go through utf8FromCp437
 * before they enter the tree, because dump throws on a string that is not UTF-8. The ordered_json
 * type keeps keys in the order they are added, so the order of statements here is the order in the
 * output.
 */
#include "setup/board/board_json.h"

#include <nlohmann/json.hpp>

#include "bbsinput/display_settings.h"
#include "foundation/text/date_time_text.h"
#include "menu/display_colours.h"
#include "menu/last_use_year.h"
#include "menu/title_lines.h"
#include "setup/unicode_bridge.h"
#include "zel_version.h"

namespace zel {
namespace {

using Json = nlohmann::ordered_json;

// For a text of blanks alone find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
// text is erased.
Text trimmed(Text text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A title line's words without its codes or the blanks around them.
Text plainLine(const Text& line) {
  // The starting colour 7 has no effect here, as only the pieces' text is kept.
  Text text;
  for (const ColouredText& piece : colouredPieces(line, 7)) text += piece.text;
  const std::size_t first = text.find_first_not_of(' ');
  // Without this return a blank line would make substr throw, its start being npos.
  if (first == Text::npos) return Text();
  return utf8FromCp437(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Gives JSON null for a damaged door, one never used, or a stored month, day and time that yield
// no date. The year is not in the door's record, so it is worked out from `now`.
Json lastUse(const BoardDoor& door, const ClockReading& now) {
  if (door.damaged || door.timesUsed == 0) return nullptr;
  const std::optional<Date> date = lastUseDate(now, door.month, door.day, door.hour, door.minute);
  if (!date) return nullptr;
  return isoMinuteText(*date, door.hour, door.minute);
}

// `callers` picks the keys: a list of players has "caller" where a list of doors has "door" and
// "description".
Json rankedJson(const RankedList& list, bool callers) {
  Json entries = Json::array();
  for (const RankedEntry& entry : list.entries) {
    Json item = {{"rank", entry.rank}};
    if (callers) {
      item["caller"] = utf8FromCp437(entry.label);
    } else {
      item["door"] = entry.door;
      item["description"] = utf8FromCp437(trimmed(entry.label));
    }
    item["uses"] = entry.count;
    // The share is a percentage of the list's total, not of the entries shown. 12 uses of 20 are
    // 600 tenths, written as 60.0.
    item["share"] = static_cast<double>(shareInTenths(entry.count, list.total)) / 10.0;
    entries.push_back(std::move(item));
  }
  // Pairs that each begin with a string become a JSON object, not an array.
  return {{"total", list.total}, {"entries", std::move(entries)}};
}

}  // namespace

Text boardJson(const BoardStatistics& statistics, const Configuration& configuration) {
  const DisplayWords words = displayWords(configuration.namedSettings);
  const ClockReading& made = statistics.made;
  // Made an array at once, since a default Json is null and an empty board would then give null
  // instead of [].
  Json doors = Json::array();
  for (const BoardDoor& door : statistics.doors) {
    Json item = {{"number", door.number}};
    // A damaged door keeps all its keys, with null for what its record cannot tell, so readers
    // find the same shape for every door.
    item["description"] = door.damaged ? Json() : Json(utf8FromCp437(trimmed(door.description)));
    item["lastUser"] = door.damaged ? Json() : Json(utf8FromCp437(trimmed(door.lastUser)));
    item["timesUsed"] = door.damaged ? Json() : Json(door.timesUsed);
    item["lastUse"] = lastUse(door, made);
    item["damaged"] = door.damaged;
    doors.push_back(std::move(item));
  }
  Json recent = Json::array();
  for (const RecentUse& use : statistics.recent)
    recent.push_back({{"door", use.door},
                      {"description", utf8FromCp437(trimmed(use.description))},
                      {"caller", utf8FromCp437(use.caller)},
                      {"time", isoSecondText(use.moment)}});
  // Both title lines are built in one fixed dialect, as plainLine takes the codes out again. The
  // arrays are moved in and must not be used after this.
  Json document = {
      {"format", "ZEL board statistics"},
      {"formatVersion", kBoardJsonFormatVersion},
      {"generator", {{"name", "ZEL"}, {"version", kZelVersion}}},
      {"made", isoSecondText(made)},
      {"title", plainLine(firstTitleLine(Dialect::kPcb, words, configuration.titleCode))},
      {"credit", plainLine(secondTitleLine(Dialect::kPcb, words))},
      {"historyFound", statistics.historyFound},
      {"doors", std::move(doors)},
      {"topDoors",
       {{"allTime", rankedJson(statistics.topDoors, false)},
        {"last7Days", rankedJson(statistics.topDoorsWeek, false)},
        {"last30Days", rankedJson(statistics.topDoorsMonth, false)}}},
      {"topPlayers", {{"last30Days", rankedJson(statistics.topPlayersMonth, true)}}},
      {"recent", std::move(recent)},
  };
  // Only where zel-door has been used, as on the page.
  if (statistics.playing) {
    // An empty array means that nobody is playing, while a missing "playingNow" key means that no
    // such list is kept. An empty node becomes null, because std::stol throws on text without a
    // number.
    Json playing = Json::array();
    for (const PlayingVisit& visit : *statistics.playing)
      playing.push_back({{"node", visit.node.empty() ? Json() : Json(std::stol(visit.node))},
                         {"door", visit.use.door},
                         {"description", utf8FromCp437(trimmed(visit.use.description))},
                         {"caller", utf8FromCp437(visit.use.caller)},
                         {"since", isoSecondText(visit.use.moment)}});
    document["playingNow"] = std::move(playing);
  }
  return document.dump(2) + "\n";
}

}  // namespace zel
