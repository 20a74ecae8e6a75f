/*
 * Feeds byte strings to a ConsoleCodeReader and compares the operations it returns. The first two
 * tests use a new reader for each case, to look at single codes and colour mappings. The last two
 * keep one reader over several calls, to show that the attribute and a half-read code carry over.
 * Small helpers build the expected operations.
 */
#include "host/console_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zel {
namespace {

using Kind = ConsoleOperation::Kind;

constexpr int kGreyOnBlack = 0x07;

// The kind is left at its default, which is kText.
ConsoleOperation text(std::string bytes) {
  ConsoleOperation result;
  result.text = std::move(bytes);
  return result;
}

// Zeros are the defaults because operations without a position, and a region for the whole window,
// carry 0 in both fields.
ConsoleOperation of(Kind kind, int row = 0, int column = 0) {
  ConsoleOperation result;
  result.kind = kind;
  result.row = row;
  result.column = column;
  return result;
}

ConsoleOperation attribute(int value) {
  ConsoleOperation result;
  result.kind = Kind::kAttribute;
  result.attribute = value;
  return result;
}

TEST(ConsoleCodeReaderTest, EachCodeTheScreenSendsBecomesItsCall) {
  struct Case {
    const char* bytes;
    std::vector<ConsoleOperation> operations;
  };
  // Some literals are split after \x1b because a D or 7 right behind it would be read as one more
  // hex digit.
  const std::vector<Case> cases = {
      {"\x1b[?25l", {of(Kind::kHideCursor)}},
      {"\x1b[0m\x1b[?25h", {attribute(kGreyOnBlack), of(Kind::kShowCursor)}},
      {"\x1b[2J", {of(Kind::kEraseScreen)}},
      {"\x1b[2K", {of(Kind::kEraseLine)}},
      {"\x1b[12;80H", {of(Kind::kMoveCursor, 12, 80)}},
      {"\x1b[H", {of(Kind::kMoveCursor, 1, 1)}},
      {"\x1b[1;24r\x1b[24;1H\x1b"
       "D\x1b[r",
       {of(Kind::kScrollRegion, 1, 24), of(Kind::kMoveCursor, 24, 1), of(Kind::kIndex),
        of(Kind::kScrollRegion)}},
      {"ab\a\r\n\xe2\x96\x91", {text("ab\a\r\n\xe2\x96\x91")}},
      {"a\x1b[3;4Hb", {text("a"), of(Kind::kMoveCursor, 3, 4), text("b")}},
      // Codes the screen never sends are dropped, not shown.
      {"a\x1b[5Cb\x1b[?1049hc\x1b"
       "7d",
       {text("abcd")}},
  };
  for (const Case& c : cases) {
    // A new reader each time, so no colour or held bytes leak from one case into the next.
    ConsoleCodeReader reader(kGreyOnBlack);
    EXPECT_EQ(reader.read(c.bytes), c.operations) << c.bytes;
  }
}

TEST(ConsoleCodeReaderTest, TerminalColoursGoBackToTextModeAttributes) {
  struct Case {
    const char* sgr;
    int attribute;
  };
  // For "0;1;34;46" the reset gives 0x07, bright 0x0f, blue 0x09 and the cyan background 0x39. An
  // empty list counts as a single 0 and resets.
  const std::vector<Case> cases = {
      {"0;30;40", 0x00},   {"0;34;40", 0x01},   {"0;32;40", 0x02},  {"0;36;40", 0x03},
      {"0;31;40", 0x04},   {"0;35;40", 0x05},   {"0;33;40", 0x06},  {"0;37;40", 0x07},
      {"0;90;40", 0x08},   {"0;94;40", 0x09},   {"0;93;40", 0x0e},  {"0;97;40", 0x0f},
      {"0;37;44", 0x17},   {"0;37;43", 0x67},   {"0;37;47", 0x77},  {"0;97;41;5", 0xcf},
      {"0;1;34;46", 0x39}, {"0", kGreyOnBlack}, {"", kGreyOnBlack}, {"0;31;44;22;25", 0x14},
  };
  for (const Case& c : cases) {
    ConsoleCodeReader reader(kGreyOnBlack);
    const std::string bytes = std::string("\x1b[") + c.sgr + "m";
    EXPECT_EQ(reader.read(bytes), std::vector<ConsoleOperation>{attribute(c.attribute)}) << c.sgr;
  }
}

TEST(ConsoleCodeReaderTest, ColoursBuildOnTheLastAndResetToTheConsolesOwn) {
  constexpr int kWhiteOnBlue = 0x1f;
  ConsoleCodeReader reader(kWhiteOnBlue);
  // Only the low three bits of 0x1f change, to 4, so the bright bit and the blue background stay.
  EXPECT_EQ(reader.read("\x1b[31m"), std::vector<ConsoleOperation>{attribute(0x1c)});
  EXPECT_EQ(reader.read("\x1b[42m"), std::vector<ConsoleOperation>{attribute(0x2c)});
  // 39 restores the low half, giving 0x2f, and 49 the high half, giving 0x1f.
  EXPECT_EQ(reader.read("\x1b[39;49m"), std::vector<ConsoleOperation>{attribute(kWhiteOnBlue)});
  // Two colour codes in a row must come out as one operation with the final attribute.
  EXPECT_EQ(reader.read("\x1b[0;30;47m\x1b[0m"),
            std::vector<ConsoleOperation>{attribute(kWhiteOnBlue)});
}

TEST(ConsoleCodeReaderTest, ACodeCutBetweenWritesIsReadWhole) {
  ConsoleCodeReader reader(kGreyOnBlack);
  // The cuts fall right after the escape and then inside the numbers; the middle call must return
  // nothing.
  EXPECT_EQ(reader.read("x\x1b"), std::vector<ConsoleOperation>{text("x")});
  EXPECT_EQ(reader.read("[4"), std::vector<ConsoleOperation>{});
  EXPECT_EQ(reader.read(";2Hy"),
            (std::vector<ConsoleOperation>{of(Kind::kMoveCursor, 4, 2), text("y")}));
}

}  // namespace
}  // namespace zel
