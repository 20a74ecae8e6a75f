/*
 * Turns the door records of an open database into a list and hands it to a callback before the
 * locks go. The overload taking a directory opens the database, runs the other one and closes it
 * only after the callback returns. Doors are appended in number order, so door n stands at index n
 * - 1, which the statistics rely on.
 */
#include "menu/board_doors.h"

#include <cmath>

#include "database/digit_bytes.h"
#include "database/door_database.h"
#include "database/door_layout.h"
#include "database/door_record.h"
#include "foundation/text/number_text.h"
#include "menu/menu_writer.h"

namespace zel {

BoardDoor boardDoor(long number, std::string_view doorText) {
  using namespace door_layout;
  BoardDoor door;
  door.number = number;
  door.deleted = isDeletedDoor(doorText);
  // The deleted mark is read before this, so a short text can still be a deleted door.
  if (doorText.size() < static_cast<std::size_t>(kDoorTextLength)) {
    door.damaged = true;
    return door;
  }
  // Layout positions count from 1, and the unsigned cast keeps bytes above 127 from turning
  // negative.
  const auto byteAt = [doorText](int position) {
    return static_cast<unsigned char>(doorText[static_cast<std::size_t>(position - 1)]);
  };
  doorText.copy(door.descriptionBytes.data(), kDescriptionWidth, kDescriptionPosition - 1);
  doorText.copy(door.lastUserBytes.data(), kLastUserWidth, kLastUserPosition - 1);
  door.timesUsed = timesUsedValue(doorText);
  door.hour = byteAt(kHourPosition);
  door.minute = byteAt(kMinutePosition);
  door.month = byteAt(kMonthPosition);
  door.day = byteAt(kDayPosition);
  return door;
}

void withBoardDoors(DoorDatabase& database,
                    const std::function<void(const std::vector<BoardDoor>&)>& publish) {
  const double recordCount =
      headerRecordCount(Text(database.readRecordText(door_layout::kHeaderRecordNumber)));
  const std::int32_t lastRecord = roundToInt32(std::ceil(recordCount));
  std::vector<BoardDoor> doors;
  if (recordCount > 1) doors.reserve(static_cast<std::size_t>(lastRecord));
  // Door numbers are whole and below 10000: door d is record d + 1.
  for (std::int32_t number = 1; number < recordCount; ++number)
    doors.push_back(boardDoor(number, database.readTextInBlock(number + 1, lastRecord)));
  publish(doors);
}

void withBoardDoors(const Text& zelDirectory,
                    const std::function<void(const std::vector<BoardDoor>&)>& publish) {
  DoorDatabase database;
  openForPass(database, zelDirectory);
  withBoardDoors(database, publish);
  database.close();
}

Text trimmedDescription(const BoardDoor& door) {
  Text text(door.description());
  // For a text of blanks only, npos + 1 wraps to 0 and everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace zel
