#include "database/door_record.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>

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
  if (field.size() != size) field.resize(size);
  return field.data();
}

char digit(int value) { return static_cast<char>('0' + value); }

// Two digit bytes shown as the first two and the last two of their four to six
// digits, with a separator in the middle: (9, 5) and ":" give "09:05". The first
// two come from the first byte (the leading two of a stray byte's three), the last
// two from the second.
void decodePair(Text& text, const Text& doorText, int position, char separator) {
  const unsigned char first = byteAt(doorText, position);
  const unsigned char second = byteAt(doorText, position + 1);
  const int leading = first < 100 ? first : first / 10;
  char* const shown = resized(text, 5);
  shown[0] = digit(leading / 10);
  shown[1] = digit(leading % 10);
  shown[2] = separator;
  shown[3] = digit(second / 10 % 10);
  shown[4] = digit(second % 10);
}

// The times-used digit bytes read as a number and written back, so leading zeros
// go: "000012" is "12". Nine digits at most, which the number texts write exactly
// as the integer's digits.
void decodeTimesUsed(Text& text, const Text& doorText) {
  std::uint32_t value = 0;
  for (int offset = 0; offset < kTimesUsedWidth; ++offset) {
    const unsigned char byte = byteAt(doorText, kTimesUsedPosition + offset);
    value = value * (byte < 100 ? 100 : 1000) + byte;  // the byte's two or three digits
  }
  char digits[3 * kTimesUsedWidth];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  std::copy(digits, end, resized(text, static_cast<std::size_t>(end - digits)));
}

// The `width` stored bytes from `position`.
void decodeBytes(Text& text, const Text& doorText, int position, int width) {
  const auto size = static_cast<std::size_t>(width);
  std::memcpy(resized(text, size), doorText.data() + (position - 1), size);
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
