// A door's statistics as the menu shows them, decoded from its ZEL.DAT text, and
// the pieces a door text is built from.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "database/door_layout.h"
#include "foundation/text/decimal_digits.h"
#include "foundation/text/text.h"

namespace zel {

struct DoorRecord {
  Text description;  // the 25 stored characters
  Text lastUser;     // the 22 stored characters
  Text timesUsed;    // bare digits without leading zeros: "0", "7", "999999"
  Text lastTime;     // hh:mm
  Text lastDate;     // mm-dd
};

// The door's fields, or nothing when the text is shorter than a complete door
// text (54 bytes). A deleted door decodes like any other; see isDeletedDoor.
// Never throws: every byte value has its digits.
std::optional<DoorRecord> decodeDoor(std::string_view doorText);

// The same into `record`, whose texts keep their storage from one door to the
// next: the menu decodes every door into one record and so allocates nothing for
// them. A text too short to decode empties every field and gives false.
bool decodeDoor(std::string_view doorText, DoorRecord& record);

// The shown forms of a complete door text's digit bytes, written in place, for the
// menu, which makes a row of every door without a DoorRecord between:
// - the value of the times-used bytes (their digits read as one number, so
//   leading zeros go), at most 255255255;
inline std::uint32_t timesUsedValue(std::string_view doorText) {
  std::uint32_t value = 0;
  for (int offset = 0; offset < door_layout::kTimesUsedWidth; ++offset) {
    const auto byte = static_cast<unsigned char>(
        doorText[static_cast<std::size_t>(door_layout::kTimesUsedPosition - 1 + offset)]);
    value = value * (byte < 100 ? 100 : 1000) + byte;  // the byte's two or three digits
  }
  return value;
}
// - the five bytes of a time or date pair at `at`: the first two of the first
//   byte's digits, `separator`, the last two of the second's; (9, 5) and ':' give
//   "09:05", (123, 123) and '-' give "12-23".
inline void placeShownPair(char* at, unsigned char first, unsigned char second, char separator) {
  // A stray byte's leading two of three digits are its value divided by ten.
  placeTwoDigits(at, first < 100 ? first : first / 10u);
  at[2] = separator;
  placeTwoDigits(at + 3, second % 100u);
}

// The text begins with the "DELETED" marker.
bool isDeletedDoor(std::string_view doorText);

// The text cut to `width` bytes or padded with blanks to it.
Text fitToWidth(const Text& text, int width);

// A complete 54-byte door text: the description and the last user are cut or
// padded to their widths; the times-used, time and date bytes are taken as given
// (3, 2 and 2 bytes, see digit_bytes.h). Throws RunError 5 when a byte field has
// the wrong length.
Text composeDoorText(const Text& description, const Text& lastUser, const Text& timesUsedBytes,
                     const Text& timeBytes, const Text& dateBytes);

}  // namespace zel
