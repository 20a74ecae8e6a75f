#include "database/door_record.h"

#include "database/digit_bytes.h"
#include "database/door_layout.h"
#include "foundation/number_text.h"
#include "foundation/run_error.h"
#include "foundation/text_parts.h"

namespace zel {
namespace {

using namespace door_layout;

// Two digit bytes shown as their four digits with a separator in the middle:
// (9, 5) and ":" give "09:05".
Text pairText(const Text& doorText, int position, char separator) {
  const Text digits = fieldDigits(doorText, position, 2);  // four to six digits
  Text text;
  text.reserve(5);
  text.append(digits, 0, 2);
  text += separator;
  text.append(digits, digits.size() - 2, 2);
  return text;
}

}  // namespace

std::optional<DoorRecord> decodeDoor(const Text& doorText) {
  if (doorText.size() < static_cast<std::size_t>(kDoorTextLength)) return std::nullopt;
  DoorRecord record;
  record.description = middlePart(doorText, kDescriptionPosition, kDescriptionWidth);
  record.lastUser = middlePart(doorText, kLastUserPosition, kLastUserWidth);
  // Read as a number and written back, so leading zeros go: "000012" is "12".
  const double timesUsed = fieldValue(doorText, kTimesUsedPosition, kTimesUsedWidth);
  record.timesUsed = numberText(timesUsed).substr(1);
  record.lastTime = pairText(doorText, kHourPosition, ':');
  record.lastDate = pairText(doorText, kMonthPosition, '-');
  return record;
}

bool isDeletedDoor(const Text& doorText) {
  const Text marker(kDeletedMarker);
  return sameText(leftPart(doorText, static_cast<int>(marker.size())), marker);
}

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
