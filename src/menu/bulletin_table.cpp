/*
 * Builds the lines of a boxed table as text with colour codes. The borders come from one routine
 * that differs only in its corner and tee characters; headings and rows share the order frame
 * code, bar, column code, field. Nothing is kept between calls, so the caller decides the order of
 * the lines and where pages break.
 */
#include "menu/bulletin_table.h"

#include <utility>

#include "foundation/run_error.h"

namespace zel {

BulletinTable::BulletinTable(std::vector<TableColumn> columns, Text frameCode, Text reset)
    : columns_(std::move(columns)), frame_(std::move(frameCode)), reset_(std::move(reset)) {}

Text BulletinTable::rule(char left, char tee, char right) const {
  Text line = frame_ + left;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i > 0) line += tee;
    line += Text(columns_[i].width, kBoxHorizontal);
  }
  return line + right + reset_;
}

Text BulletinTable::topBorder() const { return rule(kBoxTopLeft, kBoxTopTee, kBoxTopRight); }
Text BulletinTable::separator() const { return rule(kBoxLeftTee, kBoxCross, kBoxRightTee); }
Text BulletinTable::bottomBorder() const {
  return rule(kBoxBottomLeft, kBoxBottomTee, kBoxBottomRight);
}

Text BulletinTable::headings() const {
  Text line;
  for (const TableColumn& column : columns_)
    line += frame_ + kBoxVertical + column.headingCode + leftAligned(column.heading, column.width);
  return line + frame_ + kBoxVertical + reset_;
}

// `fields` needs an entry for each column, as it is read by index without a check. The length is
// tested on the finished line, so the codes count too.
Text BulletinTable::row(const std::vector<Text>& fields) const {
  Text line;
  for (std::size_t i = 0; i < columns_.size(); ++i)
    line += frame_ + kBoxVertical + columns_[i].rowCode + fields[i];
  line += frame_ + kBoxVertical + reset_;
  if (line.size() > kMaxTextLength) throw RunError(errc::kIllegalFunctionCall);
  return line;
}

Text leftAligned(const Text& text, std::size_t width) {
  Text fitted = text.substr(0, width);
  fitted.resize(width, ' ');
  return fitted;
}

Text rightAligned(const Text& text, std::size_t width) {
  // A text that is too long keeps its first bytes: 12345 in width 4 gives 1234.
  if (text.size() >= width) return text.substr(0, width);
  return Text(width - text.size(), ' ') + text;
}

}  // namespace zel
