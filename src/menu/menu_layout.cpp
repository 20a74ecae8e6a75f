#include "menu/menu_layout.h"

#include <initializer_list>
#include <string_view>

#include "foundation/number_text.h"
#include "foundation/run_error.h"
#include "menu/dialect_texts.h"

namespace zel {
namespace {

constexpr int kColumnWidths[] = {4, 25, 23, 10, 11};

// One line of the menu, held to the longest text a run may build. The pieces are
// views, so a row costs one allocation rather than one for each of its pieces.
Text joined(std::initializer_list<std::string_view> pieces) {
  std::size_t length = 0;
  for (const std::string_view piece : pieces) {
    length += piece.size();
    if (length > kMaxTextLength) throw RunError(errc::kIllegalFunctionCall);
  }
  Text line;
  line.reserve(length);
  for (const std::string_view piece : pieces) line += piece;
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

}  // namespace

MenuLayout::MenuLayout(const Configuration& configuration, Dialect dialect)
    : configuration_(configuration), dialect_(dialect) {}

std::vector<Text> MenuLayout::pageHeader() const {
  const Configuration& c = configuration_;
  const Text& frame = c.frameCode;
  const Text bar(1, kBoxVertical);
  const Text reset = resetCode(dialect_);
  return {
      joined({titlePrefix(dialect_), c.titleCode, reset}),
      creditLine(dialect_),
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
}

Text MenuLayout::doorRow(float doorNumber, const DoorRecord& fields) const {
  const Configuration& c = configuration_;
  const Text& frame = c.frameCode;
  const Text bar(1, kBoxVertical);
  const Text number = rightAligned(numberText(doorNumber).substr(1), 4);
  const Text times = rightAligned(fields.timesUsed, 6);
  return joined({frame,
                 bar,
                 c.numberCode,
                 number,
                 frame,
                 bar,
                 c.descriptionCode,
                 fields.description,
                 frame,
                 bar,
                 c.lastUserCode,
                 displaySafeName(fields.lastUser),
                 " ",
                 frame,
                 bar,
                 c.timesUsedCode,
                 "    ",
                 times,
                 frame,
                 bar,
                 c.timeCode,
                 fields.lastTime,
                 " ",
                 c.dateCode,
                 fields.lastDate,
                 frame,
                 bar,
                 resetCode(dialect_)});
}

Text MenuLayout::bottomBorder() const {
  return joined({configuration_.frameCode, rule(kBoxBottomLeft, kBoxBottomTee, kBoxBottomRight),
                 resetCode(dialect_)});
}

Text MenuLayout::pauseLine() const { return zel::pauseLine(dialect_); }

Text rightAligned(const Text& text, int width) {
  if (text.size() > static_cast<std::size_t>(width)) throw RunError(errc::kIllegalFunctionCall);
  return Text(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

Text displaySafeName(const Text& name) {
  Text safe = name;
  for (char& byte : safe) {
    const auto code = static_cast<unsigned char>(byte);
    if (byte == '@') {
      byte = kAtSignStandIn;
    } else if (code < 0x20 || code == 0x7F) {
      byte = ' ';
    }
  }
  return safe;
}

}  // namespace zel
