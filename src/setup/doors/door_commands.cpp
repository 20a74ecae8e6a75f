// list, add, describe, delete, restore and reset: each opens the database under
// its header lock and reads or rewrites whole door records under their locks.
#include "database/door_record.h"
#include "setup/command_line/setup_commands.h"
#include "setup/doors/door_descriptions.h"
#include "setup/doors/door_edits.h"
#include "setup/doors/door_listing.h"
#include "setup/setup_failure.h"
#include "setup/unicode_bridge.h"
#include "setup/zel_directory.h"

namespace zel {
namespace {

Text doorName(long doorNumber) { return "door " + std::to_string(doorNumber); }

Text quoted(const Text& cp437) { return "\"" + utf8FromCp437(cp437) + "\""; }

Text storedDescription(const Text& doorText) {
  const ListedDoor door = listedDoor(0, doorText);
  return door.damaged ? Text() : door.description;
}

// How the change reaches the menu: at once, or with zel's next run.
Text menuNote(const SetupRequest& request, const Text& whenLeftToZel) {
  return request.noMenu ? "; " + whenLeftToZel + " from zel's next run.\n" : Text(".\n");
}

}  // namespace

CommandResult runList(const SetupRequest& request, GlyphEncoding encoding) {
  const Text directory = normalisedDirectory(request.directory);
  CheckedDatabase database(directory);
  DoorListing listing;
  listing.databaseName = database.shownName();
  listing.recordCount = database.recordCount();
  for (long door = 1; door < database.recordCount(); ++door)
    listing.doors.push_back(listedDoor(door, database.readDoor(door)));
  CommandResult result;
  switch (request.format) {
    case ListFormat::kHuman:
      result.output = humanListing(listing, encoding);
      break;
    case ListFormat::kJson:
      result.output = jsonListing(listing);
      break;
    case ListFormat::kCsv:
      result.output = csvListing(listing);
      break;
  }
  return result;
}

CommandResult runDoorCommand(const SetupRequest& request) {
  CommandResult result;
  const Text directory = normalisedDirectory(request.directory);
  const long number = request.doorNumber;
  Text description;
  if (request.command == SetupCommand::kAdd || request.command == SetupCommand::kDescribe ||
      request.command == SetupCommand::kRestore)
    description = doorDescription(request.description, "the description");

  const Text ending = menuNote(request, "the menu shows it");
  CheckedDatabase database(directory);
  switch (request.command) {
    case SetupCommand::kAdd: {
      const long added = database.appendDoor(newDoorText(description));
      result.output = "Added " + doorName(added) + ", " + quoted(description) + ending;
      break;
    }
    case SetupCommand::kDescribe:
      database.rewriteDoor(number, [&](const Text& old) {
        if (isDeletedDoor(old))
          refuse(doorName(number) + " is deleted; zel-setup restore " + directory + " " +
                 std::to_string(number) + " \"Description\" brings it back");
        return describedDoorText(old, description);
      });
      result.output = "Door " + std::to_string(number) + " is now " + quoted(description) + ending;
      break;
    case SetupCommand::kDelete: {
      Text was;
      database.rewriteDoor(number, [&](const Text& old) {
        if (isDeletedDoor(old)) refuse(doorName(number) + " is deleted already");
        was = storedDescription(old);
        return deletedDoorText(old);
      });
      result.output = "Deleted " + doorName(number) + ", " + quoted(was) +
                      menuNote(request, "the menu leaves it out");
      break;
    }
    case SetupCommand::kRestore:
      database.rewriteDoor(number, [&](const Text& old) {
        if (!isDeletedDoor(old))
          refuse(doorName(number) + " is not deleted; zel-setup describe " + directory + " " +
                 std::to_string(number) + " \"Description\" gives it a new description");
        return describedDoorText(old, description);
      });
      result.output = "Restored " + doorName(number) + " as " + quoted(description) + ending;
      break;
    case SetupCommand::kReset:
      if (request.allDoors) {
        for (long door = 1; door < database.recordCount(); ++door)
          database.rewriteDoor(door, resetDoorText);
        const long doors = database.recordCount() - 1;
        result.output = "The use of all " + std::to_string(doors) +
                        (doors == 1 ? " door" : " doors") + " is back to zero" + ending;
      } else {
        database.rewriteDoor(number, resetDoorText);
        result.output = "The use of " + doorName(number) + " is back to zero" + ending;
      }
      break;
    default:
      break;
  }
  database.finishChanges();
  return result;
}

}  // namespace zel
