/*
 * Turns a stored door text into display strings and builds such a text from its parts. Both forms
 * of decodeDoor share one path, which checks the length once and then reads at fixed positions, so
 * the helpers do no checks of their own. Composing is not the exact inverse: it takes counts and
 * times as encoded bytes, not as the decoded strings.
 */
#include "database/door_record.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "database/digit_bytes.h"
#include "database/door_layout.h"
#include "foundation/run_error.h"
#include "foundation/text/decimal_digits.h"
#include "foundation/text/text_parts.h"

namespace zel {
namespace {

using namespace door_layout;

// `position` counts from 1 and is not checked, so the caller must first know that the text reaches
// it.
unsigned char byteAt(std::string_view doorText, int position) {
  return static_cast<unsigned char>(doorText[static_cast<std::size_t>(position - 1)]);
}

// `field` made `size` bytes long, to be written over: from the second door on it
// already has that size and its storage, so this costs nothing.
char* resized(Text& field, std::size_t size) {
  if (field.size() != size) field.resize(size);
  return field.data();
}

// The `width` stored bytes from `position`.
void decodeBytes(Text& text, std::string_view doorText, int position, int width) {
  const auto size = static_cast<std::size_t>(width);
  std::memcpy(resized(text, size), doorText.data() + (position - 1), size);
}

}  // namespace

std::optional<DoorRecord> decodeDoor(std::string_view doorText) {
  DoorRecord record;
  if (!decodeDoor(doorText, record)) return std::nullopt;
  return record;
}

bool decodeDoor(std::string_view doorText, DoorRecord& record) {
  // Every read below relies on this check; a longer text passes and its extra bytes are ignored.
  if (doorText.size() < static_cast<std::size_t>(kDoorTextLength)) {
    record = DoorRecord{};
    return false;
  }
  decodeBytes(record.description, doorText, kDescriptionPosition, kDescriptionWidth);
  decodeBytes(record.lastUser, doorText, kLastUserPosition, kLastUserWidth);
  // Nine digits at most, which the number texts write exactly as the integer's.
  char digits[3 * kTimesUsedWidth];
  // Bytes (0, 4, 210) give 4, then 4 * 1000 + 210 = 4210. No terminator is written, so `end` marks
  // the length.
  auto* const end =
      std::to_chars(std::begin(digits), std::end(digits), timesUsedValue(doorText)).ptr;
  record.timesUsed.assign(digits, end);
  placeShownPair(resized(record.lastTime, 5), byteAt(doorText, kHourPosition),
                 byteAt(doorText, kMinutePosition), ':');
  placeShownPair(resized(record.lastDate, 5), byteAt(doorText, kMonthPosition),
                 byteAt(doorText, kDayPosition), '-');
  return true;
}

bool isDeletedDoor(std::string_view doorText) { return doorText.starts_with(kDeletedMarker); }

Text fitToWidth(const Text& text, int width) {
  const Text kept = leftPart(text, width);
  // `kept` must not exceed `width`, or this unsigned subtraction would wrap; "ABC" at width 5
  // gains two blanks.
  return kept + Text(static_cast<std::size_t>(width) - kept.size(), ' ');
}

Text composeDoorText(const Text& description, const Text& lastUser, const Text& timesUsedBytes,
                     const Text& timeBytes, const Text& dateBytes) {
  // Byte fields are refused rather than padded, since a wrong length would shift the fields after
  // them; 25 + 22 + 3 + 2 + 2 makes 54.
  if (timesUsedBytes.size() != static_cast<std::size_t>(kTimesUsedWidth) || timeBytes.size() != 2 ||
      dateBytes.size() != 2) {
    throw RunError(errc::kIllegalFunctionCall);
  }
  return fitToWidth(description, kDescriptionWidth) + fitToWidth(lastUser, kLastUserWidth) +
         timesUsedBytes + timeBytes + dateBytes;
}

}  // namespace zel
