#include "menu/menu_layout.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "foundation/number_text.h"
#include "foundation/run_error.h"
#include "menu/dialect_texts.h"

namespace zel {
namespace {

constexpr int kColumnWidths[] = {4, 25, 23, 10, 11};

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

// One line of the menu, held to the longest text a run may build.
Text joined(std::initializer_list<std::string_view> pieces) {
  Text line = concatenation(pieces);
  checkLength(line.size());
  return line;
}

// A horizontal rule across the table: left corner, the columns' lines joined by
// `tee`, right corner.
Text rule(char left, char tee, char right) {
  Text line(1, left);
  for (int width : kColumnWidths) {
    if (line.size() > 1) line += tee;
    line += Text(static_cast<std::size_t>(width), kBoxHorizontal);
  }
  return line + right;
}

// `text` with blanks put in front up to `width`, appended to `line`. Throws
// RunError 5 when it is already longer.
void appendRightAligned(Text& line, std::string_view text, int width) {
  if (text.size() > static_cast<std::size_t>(width)) throw RunError(errc::kIllegalFunctionCall);
  line.append(static_cast<std::size_t>(width) - text.size(), ' ').append(text);
}

// The door number as numberText gives it without the sign position, right-aligned
// to 4. numberText writes a whole number below 10^7 as exactly its digits, so
// every door number that fits is written straight from its integer; anything else
// takes the general form (which then does not fit).
void appendDoorNumber(Text& row, float doorNumber) {
  if (doorNumber >= 0 && doorNumber < 10000 && doorNumber == std::floor(doorNumber)) {
    char digits[4];
    const auto end =
        std::to_chars(std::begin(digits), std::end(digits), static_cast<int>(doorNumber)).ptr;
    appendRightAligned(row, std::string_view(digits, static_cast<std::size_t>(end - digits)), 4);
    return;
  }
  appendRightAligned(row, std::string_view(numberText(doorNumber)).substr(1), 4);
}

}  // namespace

MenuLayout::MenuLayout(const Configuration& configuration, Dialect dialect) {
  const Configuration& c = configuration;
  const Text& frame = c.frameCode;
  const Text bar(1, kBoxVertical);
  const Text reset = resetCode(dialect);
  pageHeader_ = {
      joined({titlePrefix(dialect), c.titleCode, reset}),
      creditLine(dialect),
      joined({frame, rule(kBoxTopLeft, kBoxTopTee, kBoxTopRight), reset}),
      joined({frame,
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
              "Last User              ",
              frame,
              bar,
              c.timesUsedHeadingCode,
              "Times Used",
              frame,
              bar,
              c.lastUsedHeadingCode,
              "Last Used  ",
              frame,
              bar,
              reset}),
      joined({frame, rule(kBoxLeftTee, kBoxCross, kBoxRightTee), reset}),
  };
  bottomBorder_ = joined({frame, rule(kBoxBottomLeft, kBoxBottomTee, kBoxBottomRight), reset});
  pauseLine_ = zel::pauseLine(dialect);

  // A door row: │number│description│last user │    times│time date│. Only a whole
  // row is held to the length limit, when it is made: a pass without doors makes
  // none, whatever the codes.
  beforeNumber_ = concatenation({frame, bar, c.numberCode});
  beforeDescription_ = concatenation({frame, bar, c.descriptionCode});
  beforeLastUser_ = concatenation({frame, bar, c.lastUserCode});
  beforeTimesUsed_ = concatenation({" ", frame, bar, c.timesUsedCode, "    "});
  beforeTime_ = concatenation({frame, bar, c.timeCode});
  beforeDate_ = concatenation({" ", c.dateCode});
  rowEnd_ = concatenation({frame, bar, reset});
}

void MenuLayout::doorRow(float doorNumber, const DoorRecord& fields, Text& row) const {
  row.assign(beforeNumber_);
  appendDoorNumber(row, doorNumber);
  row.append(beforeDescription_).append(fields.description);
  row.append(beforeLastUser_);
  appendDisplaySafeName(row, fields.lastUser);
  row.append(beforeTimesUsed_);
  appendRightAligned(row, fields.timesUsed, 6);
  row.append(beforeTime_).append(fields.lastTime);
  row.append(beforeDate_).append(fields.lastDate);
  row.append(rowEnd_);
  checkLength(row.size());
}

void appendDisplaySafeName(Text& line, std::string_view name) {
  const std::size_t start = line.size();
  line.append(name);
  for (std::size_t at = start; at < line.size(); ++at) {
    char& byte = line[at];
    const auto code = static_cast<unsigned char>(byte);
    if (byte == '@') {
      byte = kAtSignStandIn;
    } else if (code < 0x20 || code == 0x7F) {
      byte = ' ';
    }
  }
}

}  // namespace zel
