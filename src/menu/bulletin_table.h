// The boxed table of a bulletin, in the menu's style: the frame code before every
// piece of the frame, a heading code before each column's heading and a row code
// before each field, the reset code at the end of every line.
#pragma once

#include <cstddef>
#include <vector>

#include "foundation/text/text.h"

namespace zel {

struct TableColumn {
  std::size_t width = 0;
  Text heading;  // fitted to the width
  Text headingCode;
  Text rowCode;
};

class BulletinTable {
 public:
  // The codes in the dialect's form; `reset` ends every line.
  BulletinTable(std::vector<TableColumn> columns, Text frameCode, Text reset);

  Text topBorder() const;
  Text headings() const;
  Text separator() const;
  Text bottomBorder() const;
  // One field for each column, each fitted to its width by the caller. Throws
  // RunError 5 when the line passes kMaxTextLength.
  Text row(const std::vector<Text>& fields) const;

 private:
  Text rule(char left, char tee, char right) const;

  std::vector<TableColumn> columns_;
  Text frame_;
  Text reset_;
};

// `text` cut to `width` bytes or padded with blanks after it / before it.
Text leftAligned(const Text& text, std::size_t width);
Text rightAligned(const Text& text, std::size_t width);

}  // namespace zel
