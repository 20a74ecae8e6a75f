// Every door of ZEL.DAT as the bulletins and the web page take it, read under the
// locks of the menu's pass.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "database/door_layout.h"
#include "foundation/text/text.h"

namespace zel {

// The texts are held in place, so that thousands of doors take no allocation each.
struct BoardDoor {
  long number = 0;
  bool deleted = false;  // the text begins with "DELETED": no row anywhere
  bool damaged = false;  // too short to decode: no fields
  std::array<char, door_layout::kDescriptionWidth> descriptionBytes{};  // as stored
  std::array<char, door_layout::kLastUserWidth> lastUserBytes{};        // as stored
  std::int64_t timesUsed = 0;
  unsigned hour = 0, minute = 0, month = 0, day = 0;  // the last use's bytes as stored

  // The 25 and the 22 bytes as stored; empty for a damaged door.
  std::string_view description() const { return field(descriptionBytes); }
  std::string_view lastUser() const { return field(lastUserBytes); }

 private:
  template <std::size_t Width>
  std::string_view field(const std::array<char, Width>& bytes) const {
    return damaged ? std::string_view() : std::string_view(bytes.data(), bytes.size());
  }
};

// The door of `number` from its text.
BoardDoor boardDoor(long number, std::string_view doorText);

class DoorDatabase;

// Reads every door of `database`, which is open and locked whole (openForPass, or
// a run's usage update), and calls `publish` with them; the locks stay.
void withBoardDoors(DoorDatabase& database,
                    const std::function<void(const std::vector<BoardDoor>&)>& publish);

// Reads every door of zelDirectory + "\ZEL.DAT" locked whole, as the menu's pass
// does, and calls `publish` with them while the locks are still held: of several
// programs writing the same files, the last to finish leaves the newest. Throws 53
// for a missing ZEL.DAT (none is created), 5 for a header without a count, and the
// record file's codes, each naming ZEL.DAT.
void withBoardDoors(const Text& zelDirectory,
                    const std::function<void(const std::vector<BoardDoor>&)>& publish);

// The description without its padding blanks.
Text trimmedDescription(const BoardDoor& door);

}  // namespace zel
