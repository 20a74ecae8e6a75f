#include "menu/dialect_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "menu/colour_codes.h"
#include "menu/display_safe_name.h"

namespace zel {
namespace {

// What a dialect's reader makes of `text`: each code's kind, and the colour in
// force at the end. Bytes to show are left out.
struct Reading {
  std::vector<ReadCode::Kind> kinds;
  int colour = kStartColour;
  bool wholeCodes = true;  // false when a byte was shown
};

Reading read(const DialectRow& row, std::string_view text) {
  Reading reading;
  while (!text.empty()) {
    const auto code = row.readCode(text, reading.colour);
    if (!code) {
      reading.wholeCodes = false;
      text.remove_prefix(1);
      continue;
    }
    if (code->length == 0) {
      ADD_FAILURE() << "a code of no bytes";
      break;
    }
    reading.kinds.push_back(code->kind);
    if (code->kind == ReadCode::Kind::kColour) reading.colour = code->colour;
    text.remove_prefix(code->length);
  }
  return reading;
}

bool has(const Reading& reading, ReadCode::Kind kind) {
  for (const ReadCode::Kind k : reading.kinds)
    if (k == kind) return true;
  return false;
}

// Each row's reader is the inverse of its encoder: every attribute it writes
// reads back as that attribute (the pipe codes have no blinking background).
TEST(DialectTable, EachReaderReadsBackEveryColourItsEncoderWrites) {
  for (const DialectRow& row : dialectRows()) {
    SCOPED_TRACE(dialectWord(row.dialect));
    for (int background = 0; background < 16; ++background)
      for (int foreground = 0; foreground < 16; ++foreground) {
        const Text code = colourCode(row.dialect, background, foreground);
        const Reading reading = read(row, code);
        const int expected =
            (row.dialect == Dialect::kPipe ? background % 8 : background) * 16 + foreground;
        EXPECT_TRUE(reading.wholeCodes) << code;
        EXPECT_EQ(reading.colour, expected) << code;
      }
  }
}

// The row's own texts are codes its reader knows: a menu of the dialect
// previews as it shows on the board.
TEST(DialectTable, EachReaderKnowsItsRowsFileStartPauseAndTitleCodes) {
  using Kind = ReadCode::Kind;
  for (const DialectRow& row : dialectRows()) {
    SCOPED_TRACE(dialectWord(row.dialect));
    const Reading start = read(row, row.fileStart);
    EXPECT_TRUE(start.wholeCodes);
    EXPECT_TRUE(has(start, Kind::kClearScreen));
    const Reading pause = read(row, row.pauseLine);
    EXPECT_TRUE(pause.wholeCodes);
    EXPECT_EQ(pause.kinds,
              row.pauseLine.empty() ? std::vector<Kind>{} : std::vector{Kind::kPageBreak});
    const Reading title = read(row, row.titleLineStart);
    EXPECT_TRUE(title.wholeCodes);
    EXPECT_EQ(title.kinds,
              row.titleLineStart.empty() ? std::vector<Kind>{} : std::vector{Kind::kDropped});
    // A file of the dialect is read by this reader.
    EXPECT_EQ(dialectOfFile(Text(row.fileStart) + "text").readCode, row.readCode);
  }
  EXPECT_EQ(dialectOfFile("plain text").dialect, Dialect::kDefault);
  EXPECT_EQ(dialectOfFile("|cl in lower case").dialect, Dialect::kPipe);
}

// The dialect's own colour codes count as its display codes, and every byte that
// starts one of its codes has a stand-in in a caller's name.
TEST(DialectTable, ExamplesAreCodesAndCodeStartsHaveStandIns) {
  for (const DialectRow& row : dialectRows()) {
    SCOPED_TRACE(dialectWord(row.dialect));
    EXPECT_TRUE(holdsDisplayCode(row.dialect, colourCode(row.dialect, 0x0, 0xB)));
    const NameBytes& bytes = displaySafeNameBytes(row.dialect);
    for (const char c : row.codeStarts) EXPECT_NE(bytes[static_cast<unsigned char>(c)], c) << c;
    EXPECT_NE(row.codeStarts.find('@'), std::string_view::npos);  // configured codes are "@"
  }
}

}  // namespace
}  // namespace zel
