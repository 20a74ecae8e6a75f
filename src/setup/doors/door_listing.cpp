/*
 * Decodes stored door texts into ListedDoor values and writes a whole DoorListing as a table, JSON
 * or CSV. listedDoor does the decoding, so the three writers share the same CP437 fields and
 * convert them on the way out: the table through shownCp437, JSON and CSV through utf8FromCp437. A
 * record that cannot be decoded stays in the listing with its number and a damaged flag, and each
 * writer shows it in its own way.
 */
#include "setup/doors/door_listing.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "database/door_record.h"
#include "setup/unicode_bridge.h"

namespace zel {
namespace {

Text withoutTrailingBlanks(Text text) {
  const std::size_t end = text.find_last_not_of(' ');
  text.resize(end == Text::npos ? 0 : end + 1);
  return text;
}

// A text longer than the width is returned whole, so it pushes later columns right instead of
// losing characters; the test also keeps width - text.size() from wrapping round.
Text padRight(const Text& text, std::size_t width) {
  return text.size() >= width ? text : text + Text(width - text.size(), ' ');
}

Text padLeft(const Text& text, std::size_t width) {
  return text.size() >= width ? text : Text(width - text.size(), ' ') + text;
}

Text plural(long count, const Text& one, const Text& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

Text boolText(bool value) { return value ? "true" : "false"; }

// The first characters that make a spreadsheet evaluate a cell.
constexpr std::string_view kFormulaStarts = "=+-@\t\r";

}  // namespace

Text csvField(const Text& cp437) {
  // Converting comes first: control bytes turn into glyphs, so a leading tab comes out as ○ and
  // gets no apostrophe.
  Text text = utf8FromCp437(cp437);
  if (!text.empty() && kFormulaStarts.find(text.front()) != std::string_view::npos)
    text.insert(0, 1, '\'');
  // Tested once the apostrophe is in, so both can apply: =A1,B1 becomes "'=A1,B1".
  const bool quoted = text.find_first_of(",\"\r\n") != Text::npos ||
                      (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quoted) return text;
  Text out = "\"";
  for (const char byte : text) {
    if (byte == '"') out += '"';
    out += byte;
  }
  return out + "\"";
}

ListedDoor listedDoor(long number, const Text& doorText) {
  ListedDoor door;
  door.number = number;
  // Set before decoding, so the early return for a damaged record keeps the flag.
  door.deleted = isDeletedDoor(doorText);
  const std::optional<DoorRecord> record = decodeDoor(doorText);
  if (!record) {
    door.damaged = true;
    return door;
  }
  door.description = withoutTrailingBlanks(record->description);
  door.lastUser = withoutTrailingBlanks(record->lastUser);
  door.timesUsed = record->timesUsed;
  door.lastTime = record->lastTime;
  door.lastDate = record->lastDate;
  return door;
}

Text humanListing(const DoorListing& listing, GlyphEncoding encoding) {
  long deleted = 0;
  // Deleted doors stay part of the total: three doors with one deleted read "3 doors (1 deleted)".
  for (const ListedDoor& door : listing.doors)
    if (door.deleted) ++deleted;
  const long doors = static_cast<long>(listing.doors.size());
  Text out = listing.databaseName + ": record count " + std::to_string(listing.recordCount) + ", " +
             (doors == 0 ? Text("no doors") : plural(doors, "door", "doors"));
  if (deleted > 0) out += " (" + std::to_string(deleted) + " deleted)";
  out += "\n";
  if (doors == 0) return out;

  auto shown = [encoding](const Text& cp437) { return shownCp437(cp437, encoding); };
  out += "\n   #  Description                Last user               Times used  Last used\n";
  for (const ListedDoor& door : listing.doors) {
    Text line = padLeft(std::to_string(door.number), 4) + "  ";
    if (door.damaged) {
      line += "(damaged record: too short to hold a door)";
    } else {
      // Padding comes before conversion: in CP437 a character is one byte, while é takes two in
      // UTF-8 and would leave its column one short.
      line += shown(padRight(door.description, 25)) + "  " + shown(padRight(door.lastUser, 22)) +
              "  " + padLeft(door.timesUsed, 10) + "  " + door.lastTime + " " + door.lastDate;
    }
    if (door.deleted) line += "  deleted";
    out += line + "\n";
  }
  return out;
}

Text jsonListing(const DoorListing& listing) {
  // ordered_json keeps keys in the order they are added; plain nlohmann::json would sort them by
  // name.
  nlohmann::ordered_json doors = nlohmann::ordered_json::array();
  for (const ListedDoor& door : listing.doors) {
    nlohmann::ordered_json entry = {{"number", door.number}};
    if (door.damaged) {
      // Nulls give a damaged door the same keys as any other, so a reader need not test for
      // missing ones.
      for (const char* field : {"description", "lastUser", "timesUsed", "lastTime", "lastDate"})
        entry[field] = nullptr;
    } else {
      entry["description"] = utf8FromCp437(door.description);
      entry["lastUser"] = utf8FromCp437(door.lastUser);
      // stoul makes this a JSON number but throws on a text without digits, so damaged doors,
      // whose timesUsed is empty, must not get here.
      entry["timesUsed"] = std::stoul(door.timesUsed);
      entry["lastTime"] = door.lastTime;
      entry["lastDate"] = door.lastDate;
    }
    entry["deleted"] = door.deleted;
    entry["damaged"] = door.damaged;
    doors.push_back(std::move(entry));
  }
  const nlohmann::ordered_json all = {{"database", utf8FromCp437(listing.databaseName)},
                                      {"recordCount", listing.recordCount},
                                      {"doors", std::move(doors)}};
  // dump throws on invalid UTF-8 by default, so CP437 texts have to be converted before they reach
  // it.
  return all.dump(2) + "\n";
}

Text csvListing(const DoorListing& listing) {
  Text out = "number,description,lastUser,timesUsed,lastTime,lastDate,deleted,damaged\n";
  for (const ListedDoor& door : listing.doors) {
    // A damaged door needs no branch: its texts are empty, so door 3 comes out as
    // 3,,,,,,false,true.
    out += std::to_string(door.number) + "," + csvField(door.description) + "," +
           csvField(door.lastUser) + "," + door.timesUsed + "," + door.lastTime + "," +
           door.lastDate + "," + boolText(door.deleted) + "," + boolText(door.damaged) + "\n";
  }
  return out;
}

}  // namespace zel
