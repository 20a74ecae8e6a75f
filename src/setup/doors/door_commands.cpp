// list, add, describe, delete, restore and reset: each opens the database under
// its header lock and reads or rewrites whole door records under their locks.
#include "setup/doors/door_commands.h"

#include "database/door_record.h"
#include "setup/doors/door_descriptions.h"
#include "setup/doors/door_edits.h"
#include "setup/doors/door_listing.h"
#include "setup/setup_commands.h"
#include "setup/setup_failure.h"
#include "setup/unicode_bridge.h"
#include "setup/zel_directory.h"

namespace zel {
namespace {

Text doorName(long doorNumber) { return "door " + std::to_string(doorNumber); }

// Stored text is CP437, while these messages go out through reportUtf8.
Text shownQuoted(const Text& cp437) { return "\"" + utf8FromCp437(cp437) + "\""; }

// A damaged record gives an empty text, so deleting such a door reports "" as its description.
Text storedDescription(const Text& doorText) {
  const ListedDoor door = listedDoor(0, doorText);
  return door.damaged ? Text() : door.description;
}

// How the change reaches the menu: at once, or with zel's next run.
Text menuNote(const DoorWords& request, const Text& whenLeftToZel) {
  return request.noMenu ? "; " + whenLeftToZel + " from zel's next run.\n" : Text(".\n");
}

// The database stays open until the function returns, so the count and the doors are read within
// one opening.
CommandResult listed(const ListWords& request, GlyphEncoding encoding) {
  const Text directory = normalisedDirectory(request.directory);
  CheckedDatabase database(directory);
  DoorListing listing;
  listing.databaseName = database.shownName();
  listing.recordCount = database.recordCount();
  // Door numbers start at 1 and stay below the record count, which includes one record that is no
  // door: a count of 4 means doors 1 to 3.
  for (long door = 1; door < database.recordCount(); ++door)
    listing.doors.push_back(listedDoor(door, database.readDoor(door)));
  CommandResult result;
  // The terminal's encoding matters to the human listing alone; JSON and CSV come out the same on
  // any terminal.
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

Text givenDescription(const DoorWords& request) {
  return doorDescription(request.description, "the description");
}

// The footers are raw strings, so their line breaks and quotes reach the help text as typed here.
constexpr char kListFooter[] =
    R"(Shows every door of DIR/ZEL.DAT: its number, description, last user, times
used and the time and date of its last use. Deleted doors are marked.)";

constexpr char kDeleteFooter[] =
    R"(The menu no longer lists the door, and the numbers of the other doors stay as
they are. The record keeps "DELETED" and as much of the old description as
fits, and the door's use. "zel-setup restore" brings it back.)";

constexpr char kRestoreFooter[] =
    R"(Its use, kept while it was deleted, comes back with it; "zel-setup reset DIR N"
sets it to zero.)";

constexpr char kResetFooter[] =
    R"(Forgets the door's last user and last use too. Descriptions are kept.)";

constexpr char kDescriptionHelp[] = "the door's description, 1 to 25 characters";

// N is taken as text and turned into a number later, in take, where a bad one can be refused with
// the command's hint. Reset passes false for required, since --all can stand in N's place.
void addNumber(CLI::App& command, DoorWords& words, bool required = true) {
  CLI::Option* number = command.add_option("N", words.number, "the door's number")->type_name("");
  if (required) number->required();
}

void addDescription(CLI::App& command, DoorWords& words) {
  command.add_option("DESCRIPTION", words.description, kDescriptionHelp)->required()->type_name("");
}

}  // namespace

void ListWords::take(const CLI::App& command, const Text& hint) {
  directory = takenDirectory(command, directory, hint);
  format = listFormat(command, json, csv, hint);
}

// Serves add as well, which declares no N; doorNumber then keeps its initial value.
void DoorWords::take(const CLI::App& command, const Text& hint) {
  directory = takenDirectory(command, directory, hint);
  if (given(command, "N")) doorNumber = wholeNumber(number, hint);
}

// Exactly one of N and --all must be given. The parser cannot tell, as N is optional for reset, so
// both wrong combinations are refused here, before the number is converted.
void ResetWords::take(const CLI::App& command, const Text& hint) {
  directory = takenDirectory(command, directory, hint);
  const bool numberGiven = given(command, "N");
  if (allDoors && numberGiven)
    refuseUsage("reset: give either a door number or --all, not both" + hint);
  if (!allDoors && !numberGiven) refuseUsage("reset: missing N" + hint);
  if (numberGiven) doorNumber = wholeNumber(number, hint);
}

// The parser's options write straight into the members of the words object, so it lives on the
// heap: returning the pointer hands over ownership without moving what the options refer to. The
// other declare functions rely on the same.
std::unique_ptr<CommandWords> declareList(CLI::App& app) {
  auto words = std::make_unique<ListWords>();
  CLI::App* list =
      addCommand(app, "list", "show every door of DIR/ZEL.DAT and its use", kListFooter);
  addDirectory(*list, words->directory);
  flag(*list, "--json", words->json, "one JSON object: the header's record count and the doors");
  flag(*list, "--csv", words->csv, "one line per door, with a heading line");
  return words;
}

std::unique_ptr<CommandWords> declareAdd(CLI::App& app) {
  auto words = std::make_unique<DoorWords>();
  CLI::App* add =
      addCommand(app, "add", "add a door after the last one and print its number", nullptr);
  addDirectory(*add, words->directory);
  addDescription(*add, *words);
  addNoMenu(*add, words->noMenu);
  return words;
}

std::unique_ptr<CommandWords> declareDescribe(CLI::App& app) {
  auto words = std::make_unique<DoorWords>();
  CLI::App* describe =
      addCommand(app, "describe", "give door N a new description; its use is kept", nullptr);
  addDirectory(*describe, words->directory);
  addNumber(*describe, *words);
  addDescription(*describe, *words);
  addNoMenu(*describe, words->noMenu);
  return words;
}

std::unique_ptr<CommandWords> declareDelete(CLI::App& app) {
  auto words = std::make_unique<DoorWords>();
  CLI::App* remove =
      addCommand(app, "delete", "mark door N deleted: the menu leaves it out", kDeleteFooter);
  addDirectory(*remove, words->directory);
  addNumber(*remove, *words);
  addNoMenu(*remove, words->noMenu);
  return words;
}

// Restore demands a description because the record of a deleted door keeps only as much of the old
// one as fits beside the marker.
std::unique_ptr<CommandWords> declareRestore(CLI::App& app) {
  auto words = std::make_unique<DoorWords>();
  CLI::App* restore = addCommand(app, "restore", "bring the deleted door N back", kRestoreFooter);
  addDirectory(*restore, words->directory);
  addNumber(*restore, *words);
  addDescription(*restore, *words);
  addNoMenu(*restore, words->noMenu);
  return words;
}

std::unique_ptr<CommandWords> declareReset(CLI::App& app) {
  auto words = std::make_unique<ResetWords>();
  CLI::App* reset =
      addCommand(app, "reset", "set the use of door N (or of every door) to zero", kResetFooter);
  addDirectory(*reset, words->directory);
  addNumber(*reset, *words, false);
  flag(*reset, "--all", words->allDoors, "every door of the database");
  addNoMenu(*reset, words->noMenu);
  return words;
}

int runList(const CommandWords& words) {
  report(listed(wordsAs<ListWords>(words), terminalEncoding()));
  return kSetupSucceeded;
}

// The description is checked before the database is opened, so a refused one takes no lock. The
// number returned is the one appendDoor gave the new door.
long addDoor(const Text& directory, const Text& description) {
  const Text checked = doorDescription(description, "the description");
  CheckedDatabase database(normalisedDirectory(directory));
  const long added = database.appendDoor(newDoorText(checked));
  database.finishChanges();
  return added;
}

// The description is checked here for the message, and addDoor gets the words as given and checks
// them again itself, since it can also be called on its own.
int runAdd(const CommandWords& words) {
  const DoorWords& request = wordsAs<DoorWords>(words);
  const Text description = givenDescription(request);
  const long added = addDoor(request.directory, request.description);
  reportUtf8({"Added " + doorName(added) + ", " + shownQuoted(description) +
                  menuNote(request, "the menu shows it"),
              {}});
  return kSetupSucceeded;
}

namespace {

// One door change under ZEL.DAT's locks, made to last.
template <class Change>
auto changedDatabase(const Text& directory, Change change) {
  // If the change throws, finishChanges is skipped and the exception goes on to the caller. The
  // directory is passed along for messages that spell out a command to type.
  CheckedDatabase database(normalisedDirectory(directory));
  auto result = change(database, normalisedDirectory(directory));
  database.finishChanges();
  return result;
}

}  // namespace

// Replaces the description of a door that is not deleted. The test sits inside the rewrite, so it
// judges the same record text that is about to be replaced.
void describeDoor(const Text& directory, long number, const Text& description) {
  const Text checked = doorDescription(description, "the description");
  changedDatabase(directory, [&](CheckedDatabase& database, const Text& shown) {
    database.rewriteDoor(number, [&](const Text& old) {
      if (isDeletedDoor(old))
        refuse(doorName(number) + " is deleted; zel-setup restore " + shown + " " +
               std::to_string(number) + " \"Description\" brings it back");
      return describedDoorText(old, checked);
    });
    // changedDatabase stores what the change returns, so a change with nothing to report still has
    // to return a value.
    return 0;
  });
}

// Returns the description the door had, for the message to the sysop.
Text deleteDoor(const Text& directory, long number) {
  return changedDatabase(directory, [&](CheckedDatabase& database, const Text& /*shown*/) {
    Text was;
    database.rewriteDoor(number, [&](const Text& old) {
      if (isDeletedDoor(old)) refuse(doorName(number) + " is deleted already");
      // Taken before the record is marked, because the marker leaves less room and the end of a
      // long description would be lost.
      was = storedDescription(old);
      return deletedDoorText(old);
    });
    return was;
  });
}

// The mirror of describeDoor: the same new text is written, but here the door must be deleted.
// Giving the record a description in place of the marker is what brings the door back.
void restoreDoor(const Text& directory, long number, const Text& description) {
  const Text checked = doorDescription(description, "the description");
  changedDatabase(directory, [&](CheckedDatabase& database, const Text& shown) {
    database.rewriteDoor(number, [&](const Text& old) {
      if (!isDeletedDoor(old))
        refuse(doorName(number) + " is not deleted; zel-setup describe " + shown + " " +
               std::to_string(number) + " \"Description\" gives it a new description");
      return describedDoorText(old, checked);
    });
    return 0;
  });
}

// Makes no test for a deleted door, unlike describeDoor and restoreDoor.
void resetDoor(const Text& directory, long number) {
  changedDatabase(directory, [&](CheckedDatabase& database, const Text& /*shown*/) {
    database.rewriteDoor(number, resetDoorText);
    return 0;
  });
}

// Rewrites the doors one after another within a single opening, with one finishChanges after the
// last. With a record count of 4 it resets doors 1 to 3 and returns 3.
long resetAllDoors(const Text& directory) {
  return changedDatabase(directory, [&](CheckedDatabase& database, const Text& /*shown*/) {
    for (long door = 1; door < database.recordCount(); ++door)
      database.rewriteDoor(door, resetDoorText);
    return database.recordCount() - 1;
  });
}

int runDescribe(const CommandWords& words) {
  const DoorWords& request = wordsAs<DoorWords>(words);
  // Gives the message the description as it will be stored, and refuses a bad one before the door
  // is touched.
  const Text description = givenDescription(request);
  describeDoor(request.directory, request.doorNumber, request.description);
  reportUtf8({"Door " + std::to_string(request.doorNumber) + " is now " + shownQuoted(description) +
                  menuNote(request, "the menu shows it"),
              {}});
  return kSetupSucceeded;
}

int runDelete(const CommandWords& words) {
  const DoorWords& request = wordsAs<DoorWords>(words);
  // The old description has to come from the change itself, as the record no longer holds it in
  // full afterwards.
  const Text was = deleteDoor(request.directory, request.doorNumber);
  reportUtf8({"Deleted " + doorName(request.doorNumber) + ", " + shownQuoted(was) +
                  menuNote(request, "the menu leaves it out"),
              {}});
  return kSetupSucceeded;
}

int runRestore(const CommandWords& words) {
  const DoorWords& request = wordsAs<DoorWords>(words);
  const Text description = givenDescription(request);
  restoreDoor(request.directory, request.doorNumber, request.description);
  reportUtf8({"Restored " + doorName(request.doorNumber) + " as " + shownQuoted(description) +
                  menuNote(request, "the menu shows it"),
              {}});
  return kSetupSucceeded;
}

int runReset(const CommandWords& words) {
  // The words were made as ResetWords and are read here through DoorWords, which it builds on.
  const DoorWords& request = wordsAs<DoorWords>(words);
  const Text ending = menuNote(request, "the menu shows it");
  // ResetWords::take has made sure that without --all a door number was given.
  if (request.allDoors) {
    const long doors = resetAllDoors(request.directory);
    reportUtf8({"The use of all " + std::to_string(doors) + (doors == 1 ? " door" : " doors") +
                    " is back to zero" + ending,
                {}});
    return kSetupSucceeded;
  }
  resetDoor(request.directory, request.doorNumber);
  reportUtf8({"The use of " + doorName(request.doorNumber) + " is back to zero" + ending, {}});
  return kSetupSucceeded;
}

// Goes by the same --no-menu choice as menuNote, so the message and what then happens to the menu
// have to stay in step.
Text doorMenuAfter(const CommandWords& words) { return menuUnlessNoMenu<DoorWords>(words); }

}  // namespace zel
