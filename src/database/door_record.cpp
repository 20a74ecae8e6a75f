#include "database/door_record.h"

#include <algorithm>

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

// `field` made `size` bytes long, to be written over: from the second door on it
// already has that size and its storage, so this costs nothing.
char* resized(Text& field, std::size_t size) {
  field.resize(size);
  return field.data();
}

// Two digit bytes shown as the first two and the last two of their four to six
// digits, with a separator in the middle: (9, 5) and ":" give "09:05". The first
// byte has at least two digits and so gives the first two; the second byte gives
// the last two.
void decodePair(Text& text, const Text& doorText, int position, char separator) {
  const ByteDigits first = byteDigits(byteAt(doorText, position));
  const ByteDigits second = byteDigits(byteAt(doorText, position + 1));
  char* const shown = resized(text, 5);
  shown[0] = first.digits[0];
  shown[1] = first.digits[1];
  shown[2] = separator;
  shown[3] = second.digits[second.size - 2];
  shown[4] = second.digits[second.size - 1];
}

// The times-used digit bytes as a number written back: the digits without their
// leading zeros, "0" when all are zeros ("000012" is "12"). At most nine digits,
// which the number texts give exactly as they are.
void decodeTimesUsed(Text& text, const Text& doorText) {
  char digits[3 * kTimesUsedWidth];
  std::size_t size = 0;
  for (int offset = 0; offset < kTimesUsedWidth; ++offset) {
    const ByteDigits byte = byteDigits(byteAt(doorText, kTimesUsedPosition + offset));
    for (std::size_t at = 0; at < byte.size; ++at) digits[size++] = byte.digits[at];
  }
  std::size_t first = 0;
  while (first + 1 < size && digits[first] == '0') ++first;
  std::copy(digits + first, digits + size, resized(text, size - first));
}

// The `width` stored bytes from `position`.
void decodeBytes(Text& text, const Text& doorText, int position, int width) {
  const auto start = doorText.begin() + (position - 1);
  std::copy(start, start + width, resized(text, static_cast<std::size_t>(width)));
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
  decodeBytes(record.description, doorText, kDescriptionPosition, kDescriptionWidth);
  decodeBytes(record.lastUser, doorText, kLastUserPosition, kLastUserWidth);
  decodeTimesUsed(record.timesUsed, doorText);
  decodePair(record.lastTime, doorText, kHourPosition, ':');
  decodePair(record.lastDate, doorText, kMonthPosition, '-');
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
