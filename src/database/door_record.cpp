#include "database/door_record.h"

#include "database/digit_bytes.h"
#include "database/door_layout.h"
#include "foundation/run_error.h"
#include "foundation/text_parts.h"

namespace zel {
namespace {

using namespace door_layout;

unsigned char byteAt(const Text& doorText, int position) {
  return static_cast<unsigned char>(doorText[static_cast<std::size_t>(position - 1)]);
}

// Two digit bytes shown as the first two and the last two of their four to six
// digits, with a separator in the middle: (9, 5) and ":" give "09:05". The first
// byte has at least two digits and so gives the first two; the second byte gives
// the last two.
void assignPair(Text& text, const Text& doorText, int position, char separator) {
  const ByteDigits first = byteDigits(byteAt(doorText, position));
  const ByteDigits second = byteDigits(byteAt(doorText, position + 1));
  const char pair[] = {first.digits[0], first.digits[1], separator, second.digits[second.size - 2],
                       second.digits[second.size - 1]};
  text.assign(pair, sizeof pair);
}

// The times-used digit bytes as a number written back: the digits without their
// leading zeros, "0" when all are zeros ("000012" is "12"). At most nine digits,
// which the number texts give exactly as they are.
void assignTimesUsed(Text& text, const Text& doorText) {
  char digits[3 * kTimesUsedWidth];
  std::size_t size = 0;
  for (int offset = 0; offset < kTimesUsedWidth; ++offset) {
    const ByteDigits byte = byteDigits(byteAt(doorText, kTimesUsedPosition + offset));
    for (std::size_t at = 0; at < byte.size; ++at) digits[size++] = byte.digits[at];
  }
  std::size_t first = 0;
  while (first + 1 < size && digits[first] == '0') ++first;
  text.assign(digits + first, size - first);
}

}  // namespace

std::optional<DoorRecord> decodeDoor(const Text& doorText) {
  DoorRecord record;
  if (!decodeDoor(doorText, record)) return std::nullopt;
  return record;
}

bool decodeDoor(const Text& doorText, DoorRecord& record) {
  if (doorText.size() < static_cast<std::size_t>(kDoorTextLength)) {
    record = DoorRecord{};
    return false;
  }
  record.description.assign(doorText, kDescriptionPosition - 1, kDescriptionWidth);
  record.lastUser.assign(doorText, kLastUserPosition - 1, kLastUserWidth);
  assignTimesUsed(record.timesUsed, doorText);
  assignPair(record.lastTime, doorText, kHourPosition, ':');
  assignPair(record.lastDate, doorText, kMonthPosition, '-');
  return true;
}

bool isDeletedDoor(const Text& doorText) { return doorText.starts_with(kDeletedMarker); }

Text fitToWidth(const Text& text, int width) {
  const Text kept = leftPart(text, width);
  return kept + Text(static_cast<std::size_t>(width) - kept.size(), ' ');
}

Text composeDoorText(const Text& description, const Text& lastUser, const Text& timesUsedBytes,
                     const Text& timeBytes, const Text& dateBytes) {
  if (timesUsedBytes.size() != static_cast<std::size_t>(kTimesUsedWidth) || timeBytes.size() != 2 ||
      dateBytes.size() != 2) {
    throw RunError(errc::kIllegalFunctionCall);
  }
  return fitToWidth(description, kDescriptionWidth) + fitToWidth(lastUser, kLastUserWidth) +
         timesUsedBytes + timeBytes + dateBytes;
}

}  // namespace zel
