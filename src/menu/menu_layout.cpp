#include "menu/menu_layout.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "database/door_layout.h"
#include "foundation/run_error.h"
#include "foundation/text/decimal_digits.h"
#include "foundation/text/number_text.h"
#include "menu/colour_codes.h"
#include "menu/dialect_texts.h"
#include "menu/last_use_year.h"
#include "menu/title_lines.h"

namespace zel {
namespace {

// The columns' widths, without and with four-digit years.
constexpr int kColumnWidths[] = {4, 25, 23, 10, 11};
constexpr int kYearColumnWidths[] = {4, 25, 22, 6, 16};

void checkLength(std::size_t length) {
  if (length > kMaxTextLength) throw RunError(errc::kIllegalFunctionCall);
}

Text concatenation(std::initializer_list<std::string_view> pieces) {
  std::size_t length = 0;
  for (const std::string_view piece : pieces) length += piece.size();
  Text text;
  text.reserve(length);
  for (const std::string_view piece : pieces) text += piece;
  return text;
}

// A horizontal rule across the table: left corner, the columns' lines joined by
// `tee`, right corner.
Text rule(char left, char tee, char right, bool fourDigitYear) {
  Text line(1, left);
  for (int width : fourDigitYear ? kYearColumnWidths : kColumnWidths) {
    if (line.size() > 1) line += tee;
    line += Text(static_cast<std::size_t>(width), kBoxHorizontal);
  }
  return line + right;
}

constexpr std::size_t kNumberWidth = 4;
constexpr std::size_t kTimesUsedWidth = 6;

// `text` right-aligned in the `width` blanks at `place`. Throws RunError 5 when it
// is longer.
void placeRightAligned(char* place, std::string_view text, std::size_t width) {
  if (text.size() > width) throw RunError(errc::kIllegalFunctionCall);
  std::memcpy(place + (width - text.size()), text.data(), text.size());
}

// The door number as numberText gives it without the sign position, right-aligned
// in the 4 characters at `place`. numberText writes a whole number below 10^7 as
// exactly its digits, so every door number that fits is written straight from its
// integer, last digit first; anything else takes the general form (which then
// does not fit).
void placeDoorNumber(char* place, float doorNumber) {
  std::memset(place, ' ', kNumberWidth);
  if (doorNumber >= 0 && doorNumber < 10000) {
    auto whole = static_cast<unsigned>(doorNumber);
    if (static_cast<float>(whole) == doorNumber) {
      placeDigitsBefore(place + kNumberWidth, whole);
      return;
    }
  }
  placeRightAligned(place, std::string_view(numberText(doorNumber)).substr(1), kNumberWidth);
}

// The times used, right-aligned in the 6 characters at `place`. Throws RunError 5
// for more than 6 digits.
void placeTimesUsed(char* place, std::uint32_t timesUsed) {
  if (timesUsed > 999999) throw RunError(errc::kIllegalFunctionCall);
  std::memset(place, ' ', kTimesUsedWidth);
  placeDigitsBefore(place + kTimesUsedWidth, timesUsed);
}

// The caller's name made display-safe, a fixed number of bytes unrolled: the
// menu does it for every door.
template <std::size_t... Index>
void placeNameBytes(char* place, const char* name, const NameBytes& bytes,
                    std::index_sequence<Index...>) {
  ((place[Index] = bytes[static_cast<unsigned char>(name[Index])]), ...);
}

constexpr std::size_t kDescriptionWidth = door_layout::kDescriptionWidth;
constexpr std::size_t kLastUserWidth = door_layout::kLastUserWidth;
constexpr std::size_t kPairWidth = 5;  // "hh:mm" and "mm-dd"
constexpr std::size_t kYearWidth = 5;  // "-yyyy"
const DoorRecord kEmptyFields{};

// A decoded door's fields as blanks of their widths.
DoorRecord blankDecodedFields(bool fourDigitYear) {
  return {Text(kDescriptionWidth, ' '), Text(kLastUserWidth, ' '), Text(), Text(kPairWidth, ' '),
          Text(kPairWidth + (fourDigitYear ? kYearWidth : 0), ' ')};
}

// "-yyyy" at `at`; "-0000" for a date of no year.
void placeYear(char* at, int year) {
  at[0] = '-';
  placeTwoDigits(at + 1, static_cast<unsigned>(year / 100));
  placeTwoDigits(at + 3, static_cast<unsigned>(year % 100));
}

}  // namespace

MenuLayout::MenuLayout(const Configuration& configuration, Dialect dialect, const ClockReading& now)
    : MenuLayout(configuration, dialect, now, Unchecked{}) {
  // The lines that never change are held to the longest text a run may build
  // at once; a door row when it is made.
  for (const Text& line : pageHeader_) checkLength(line.size());
  checkLength(bottomBorder_.size());
}

std::size_t MenuLayout::longestLine(const Configuration& configuration, Dialect dialect) {
  // The year a row shows never changes its length.
  const MenuLayout layout(configuration, dialect, kUnreadClock, Unchecked{});
  std::size_t longest = std::max(layout.bottomBorder_.size(), layout.decodedRow_.size());
  for (const Text& line : layout.pageHeader_) longest = std::max(longest, line.size());
  return longest;
}

MenuLayout::MenuLayout(const Configuration& configuration, Dialect dialect, const ClockReading& now,
                       Unchecked)
    : nameBytes_(displaySafeNameBytes(dialect)) {
  const DisplayWords words = displayWords(configuration.namedSettings);
  blankNeverUsed_ = words.blankNeverUsed;
  fourDigitYear_ = words.fourDigitYear;
  now_ = now;
  const bool year = fourDigitYear_;
  const Configuration c = withCodesInDialectForm(configuration, dialect);
  const Text& frame = c.frameCode;
  const Text bar(1, kBoxVertical);
  const Text reset = resetCode(dialect);
  pageHeader_ = {
      firstTitleLine(dialect, words, c.titleCode),
      secondTitleLine(dialect, words),
      concatenation({frame, rule(kBoxTopLeft, kBoxTopTee, kBoxTopRight, year), reset}),
      concatenation({frame,
                     bar,
                     c.numberHeadingCode,
                     " ## ",
                     frame,
                     bar,
                     c.descriptionHeadingCode,
                     "Description of Door      ",
                     frame,
                     bar,
                     c.lastUserHeadingCode,
                     year ? "Last User             " : "Last User              ",
                     frame,
                     bar,
                     c.timesUsedHeadingCode,
                     year ? "  Uses" : "Times Used",
                     frame,
                     bar,
                     c.lastUsedHeadingCode,
                     year ? "Last Used       " : "Last Used  ",
                     frame,
                     bar,
                     reset}),
      concatenation({frame, rule(kBoxLeftTee, kBoxCross, kBoxRightTee, year), reset}),
  };
  bottomBorder_ =
      concatenation({frame, rule(kBoxBottomLeft, kBoxBottomTee, kBoxBottomRight, year), reset});
  pauseLine_ = zel::pauseLine(dialect);

  // A door row: │number│description│last user │    times│time date│ (with years
  // │number│description│last user│times│time date-year│). Only a whole row is held
  // to the length limit, when it is made: a pass without doors makes none,
  // whatever the codes.
  beforeNumber_ = concatenation({frame, bar, c.numberCode});
  beforeDescription_ = concatenation({frame, bar, c.descriptionCode});
  beforeLastUser_ = concatenation({frame, bar, c.lastUserCode});
  beforeTimesUsed_ = year ? concatenation({frame, bar, c.timesUsedCode})
                          : concatenation({" ", frame, bar, c.timesUsedCode, "    "});
  beforeTime_ = concatenation({frame, bar, c.timeCode});
  beforeDate_ = concatenation({" ", c.dateCode});
  rowEnd_ = concatenation({frame, bar, reset});
  decodedPlaces_ = joinRow(blankDecodedFields(year), decodedRow_);
}

MenuLayout::FieldPlaces MenuLayout::joinRow(const DoorRecord& fields, Text& row) const {
  FieldPlaces places;
  row.assign(beforeNumber_);
  places.number = row.size();
  row.append(kNumberWidth, ' ').append(beforeDescription_);
  places.description = row.size();
  row.append(fields.description).append(beforeLastUser_);
  places.lastUser = row.size();
  row.append(fields.lastUser).append(beforeTimesUsed_);
  places.timesUsed = row.size();
  row.append(kTimesUsedWidth, ' ').append(beforeTime_);
  places.time = row.size();
  row.append(fields.lastTime).append(beforeDate_);
  places.date = row.size();
  row.append(fields.lastDate).append(rowEnd_);
  return places;
}

void MenuLayout::doorRow(float doorNumber, std::string_view doorText, DoorRow& row) const {
  if (doorText.size() < static_cast<std::size_t>(door_layout::kDoorTextLength)) {
    // Too short to decode: the fields are empty, so the row is joined anew.
    const FieldPlaces places = joinRow(kEmptyFields, row.text);
    row.fixedPiecesInPlace = false;
    placeDoorNumber(row.text.data() + places.number, doorNumber);
    checkLength(row.text.size());
    return;
  }
  // A decoded door's row is the blank row with its fields written in: from the
  // second door on only the fields are written, over the door before's.
  if (!row.fixedPiecesInPlace) {
    row.text.assign(decodedRow_);
    checkLength(row.text.size());
    row.fixedPiecesInPlace = true;
  }
  const FieldPlaces& places = decodedPlaces_;
  char* const text = row.text.data();
  placeDoorNumber(text + places.number, doorNumber);
  std::memcpy(text + places.description, doorText.data() + (door_layout::kDescriptionPosition - 1),
              kDescriptionWidth);
  placeNameBytes(text + places.lastUser, doorText.data() + (door_layout::kLastUserPosition - 1),
                 nameBytes_, std::make_index_sequence<kLastUserWidth>());
  using door_layout::kDayPosition, door_layout::kHourPosition, door_layout::kMinutePosition,
      door_layout::kMonthPosition;
  const auto byteAt = [doorText](int position) {
    return static_cast<unsigned char>(doorText[static_cast<std::size_t>(position - 1)]);
  };
  const std::uint32_t timesUsed = timesUsedValue(doorText);
  if (timesUsed == 0 && blankNeverUsed_) {
    std::memset(text + places.timesUsed, ' ', kTimesUsedWidth);
    std::memset(text + places.time, ' ', kPairWidth);
    std::memset(text + places.date, ' ', kPairWidth + (fourDigitYear_ ? kYearWidth : 0));
    return;
  }
  placeTimesUsed(text + places.timesUsed, timesUsed);
  placeShownPair(text + places.time, byteAt(kHourPosition), byteAt(kMinutePosition), ':');
  placeShownPair(text + places.date, byteAt(kMonthPosition), byteAt(kDayPosition), '-');
  if (fourDigitYear_)
    placeYear(text + places.date + kPairWidth,
              lastUseYear(now_, byteAt(kMonthPosition), byteAt(kDayPosition), byteAt(kHourPosition),
                          byteAt(kMinutePosition)));
}

}  // namespace zel
