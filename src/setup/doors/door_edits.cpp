/*
 * Builds the door texts by passing the wanted fields to composeDoorText. New and reset doors get
 * empty usage; described and deleted ones go through withDescription, which copies the usage bytes
 * of a complete old text without decoding them. No file is touched here: a text goes in and a new
 * one comes out.
 */
#include "setup/doors/door_edits.h"

#include "database/digit_bytes.h"
#include "database/door_layout.h"
#include "database/door_record.h"
#include "foundation/text/text_parts.h"

namespace zel {
namespace {

using namespace door_layout;

// Built by count, since a string literal of NUL bytes would be taken as ending at the first one.
const Text kNoTimeOrDate(2, '\0');

Text storedDescription(const Text& doorText) {
  Text description = leftPart(doorText, kDescriptionWidth);
  const std::size_t end = description.find_last_not_of(' ');
  description.resize(end == Text::npos ? 0 : end + 1);
  return description;
}

bool isComplete(const Text& doorText) {
  return doorText.size() >= static_cast<std::size_t>(kDoorTextLength);
}

// The old text's usage fields after a new description.
Text withDescription(const Text& oldText, const Text& description) {
  // A shorter text lacks some of the usage fields, so none are taken from it.
  if (!isComplete(oldText)) return newDoorText(description);
  return composeDoorText(description, middlePart(oldText, kLastUserPosition, kLastUserWidth),
                         middlePart(oldText, kTimesUsedPosition, kTimesUsedWidth),
                         middlePart(oldText, kHourPosition, 2),
                         middlePart(oldText, kMonthPosition, 2));
}

}  // namespace

Text newDoorText(const Text& description) {
  return composeDoorText(description, "", encodeTimesUsed(0), kNoTimeOrDate, kNoTimeOrDate);
}

Text describedDoorText(const Text& oldText, const Text& description) {
  return withDescription(oldText, description);
}

Text deletedDoorText(const Text& oldText) {
  // The marker and its blank take 8 of the 25 columns, so a 25-character name keeps its first 17.
  return withDescription(oldText, Text(kDeletedMarker) + " " + storedDescription(oldText));
}

Text resetDoorText(const Text& oldText) { return newDoorText(storedDescription(oldText)); }

}  // namespace zel
