// The cursor and colour codes the screen sends, read back into the calls of a
// console that does not take the codes itself. Only the codes the screen's own
// renderer sends are known; any other is dropped rather than shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zel {

struct ConsoleOperation {
  enum class Kind {
    kText,         // text: UTF-8 to write as it is
    kMoveCursor,   // row, column: from 1, on the visible window
    kAttribute,    // attribute: a text-mode attribute byte
    kEraseScreen,  // the visible window, in the current attribute
    kEraseLine,    // the cursor's row
    kHideCursor,
    kShowCursor,
    kScrollRegion,  // row (top), column (bottom): from 1; 0 and 0 for the whole window
    kIndex,         // down a row, scrolling the region at its bottom
  };
  Kind kind = Kind::kText;
  std::string text;
  int row = 0;
  int column = 0;
  int attribute = 0;

  bool operator==(const ConsoleOperation&) const = default;
};

class ConsoleCodeReader {
 public:
  // `plainAttribute` is the console's attribute as found: what a reset returns to.
  explicit ConsoleCodeReader(int plainAttribute);

  // The operations `bytes` stand for. A code cut off at the end is held for the
  // next call.
  std::vector<ConsoleOperation> read(std::string_view bytes);

 private:
  void readControl(std::string_view parameters, char final, std::vector<ConsoleOperation>& out);
  void readColours(std::string_view parameters);

  int plainAttribute_;
  int attribute_;
  std::string held_;
};

}  // namespace zel
