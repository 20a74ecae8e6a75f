// The byte layout of ZEL.DAT, the door statistics database.
//
// The file is a row of 56-byte records numbered from 1; record n starts at byte
// offset (n - 1) * 56. Every record holds one length-prefixed text:
//
//   offset  width  content
//   0       2      text length L, 16-bit unsigned, least significant byte first
//   2       L      the text bytes (L is at most 54)
//   2 + L   rest   not part of the text; never written
//
// Record 1 is the header; record d + 1 belongs to door number d. Positions below
// count from 1 within the record text (text position p is record offset p + 1).
//
// Header text:
//   position  width  content
//   1         2      record count C as two digit bytes: doors 1 to C - 1 exist
//   3         rest   not read or written by ZEL
//
// Door text, exactly 54 bytes when complete:
//   position  width  field
//   1         25     description (the sysop's; never written by ZEL)
//   26        22     last user, cut and padded with blanks to 22
//   48        3      times used, three digit bytes, most significant first
//   51        1      hour of last use (0-23)
//   52        1      minute of last use (0-59)
//   53        1      month of last use (1-12)
//   54        1      day of last use (1-31); no year is stored
//
// A door text that begins with "DELETED" marks a door that no longer exists.
// Digit bytes are meant to hold 0-99 each; see digit_bytes.h for how they read.
#pragma once

#include <cstdint>
#include <string_view>

namespace zel::door_layout {

inline constexpr std::int32_t kRecordLength = 56;
inline constexpr std::int32_t kLengthPrefixWidth = 2;
inline constexpr int kDoorTextLength = 54;
static_assert(kDoorTextLength + kLengthPrefixWidth == kRecordLength);

inline constexpr std::int32_t kHeaderRecordNumber = 1;
inline constexpr int kRecordCountPosition = 1;
inline constexpr int kRecordCountWidth = 2;
// Two digit bytes of at most 99 each.
inline constexpr int kLargestRecordCount = 9999;

inline constexpr int kDescriptionPosition = 1;
inline constexpr int kDescriptionWidth = 25;
inline constexpr int kLastUserPosition = 26;
inline constexpr int kLastUserWidth = 22;
inline constexpr int kTimesUsedPosition = 48;
inline constexpr int kTimesUsedWidth = 3;
inline constexpr int kHourPosition = 51;
inline constexpr int kMinutePosition = 52;
inline constexpr int kMonthPosition = 53;
inline constexpr int kDayPosition = 54;

static_assert(kDescriptionPosition + kDescriptionWidth == kLastUserPosition);
static_assert(kLastUserPosition + kLastUserWidth == kTimesUsedPosition);
static_assert(kTimesUsedPosition + kTimesUsedWidth == kHourPosition);
static_assert(kDayPosition == kDoorTextLength);

// Three digit bytes of at most 99 each.
inline constexpr int kLargestTimesUsed = 999999;

// The usage update reads the times-used bytes, so a shorter door text cannot be
// updated.
inline constexpr int kShortestUpdatableText = kTimesUsedPosition + kTimesUsedWidth - 1;

inline constexpr std::string_view kDeletedMarker = "DELETED";

}  // namespace zel::door_layout
