// list, add, describe, delete, restore and reset: the doors of ZEL.DAT shown or
// changed one at a time.
#pragma once

#include <string>

#include "setup/command_words.h"

namespace zel {

class ListWords : public CommandWords {
 public:
  void take(const CLI::App& command, const Text& hint) override;

  Text directory;
  bool json = false;
  bool csv = false;
  ListFormat format = ListFormat::kHuman;  // as taken
};

// The words of the commands that change one door (or, reset --all, every door).
class DoorWords : public CommandWords {
 public:
  void take(const CLI::App& command, const Text& hint) override;

  Text directory;
  std::string number;  // N as given
  long doorNumber = 0;
  Text description;  // exactly as given
  bool allDoors = false;
  bool noMenu = false;
};

// reset: N or --all, one of them.
class ResetWords : public DoorWords {
 public:
  void take(const CLI::App& command, const Text& hint) override;
};

std::unique_ptr<CommandWords> declareList(CLI::App& app);
std::unique_ptr<CommandWords> declareAdd(CLI::App& app);
std::unique_ptr<CommandWords> declareDescribe(CLI::App& app);
std::unique_ptr<CommandWords> declareDelete(CLI::App& app);
std::unique_ptr<CommandWords> declareRestore(CLI::App& app);
std::unique_ptr<CommandWords> declareReset(CLI::App& app);
int runList(const CommandWords& words);
int runAdd(const CommandWords& words);
int runDescribe(const CommandWords& words);
int runDelete(const CommandWords& words);
int runRestore(const CommandWords& words);
int runReset(const CommandWords& words);
Text doorMenuAfter(const CommandWords& words);

// add DIR DESCRIPTION without its report: the description (UTF-8, as typed)
// checked as add checks it, the door appended under ZEL.DAT's locks and made to
// last. Returns its number. Throws add's refusals and the database's RunErrors.
long addDoor(const Text& directory, const Text& description);
// describe, delete, restore and reset without their reports, each under
// ZEL.DAT's locks with its command's refusals: the editor saves through them.
// deleteDoor returns the description the door had; resetAllDoors the number
// of doors.
void describeDoor(const Text& directory, long number, const Text& description);
Text deleteDoor(const Text& directory, long number);
void restoreDoor(const Text& directory, long number, const Text& description);
void resetDoor(const Text& directory, long number);
long resetAllDoors(const Text& directory);

}  // namespace zel
