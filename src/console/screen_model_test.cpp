/*
 * Writes texts to a ScreenModel and then reads back its rows, colours and cursor. Each test builds
 * its own 80 by 25 model without a renderer, so the checks see what the model holds and not what a
 * host would show. Rows 24 and 25 get tests of their own, since scrolling ends at the one and must
 * leave the other alone. Row checks compare the full width, so characters left behind by a wrap or
 * a scroll fail them too.
 */
#include "console/screen_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zel {
namespace {

Text blanks(std::size_t count) { return Text(count, ' '); }

// Row `row` of `model` should read `start`, blank to the end of the row.
void expectRow(const ScreenModel& model, int row, const Text& start) {
  // `start` must not be longer than the row: the subtraction below is unsigned and would wrap
  // round to a huge count.
  const auto columns = static_cast<std::size_t>(model.size().columns);
  EXPECT_EQ(model.rowText(row), start + blanks(columns - start.size())) << "row " << row;
}

TEST(ScreenModelTest, ClearingBlanksEveryRowInTheColoursInForce) {
  ScreenModel model({80, 25}, {25, 1});
  model.setColours(colour::kYellow, colour::kBlue);
  model.write("x");
  model.clearScreen();
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // ASSERT stops at the first wrong cell instead of reporting up to 2000 of them. The
      // parentheses keep the commas inside the braces from splitting the macro's arguments.
      ASSERT_EQ(model.cell(row, column), (ScreenCell{' ', colour::kYellow, colour::kBlue}))
          << row << "," << column;
    }
  }
  EXPECT_EQ(model.cursor(), (ScreenPosition{1, 1}));
}

TEST(ScreenModelTest, TextThatDoesNotFitTheRestOfTheRowStartsOnTheNext) {
  ScreenModel model({80, 25}, {1, 1});
  model.moveTo({3, 70});
  model.write(Text(11, 'a'));  // 11 cells wanted, 11 left: fits
  model.write("bc");           // none left
  model.moveTo({5, 71});
  model.write(Text(11, 'd'));  // 11 wanted, 10 left
  expectRow(model, 3, blanks(69) + Text(11, 'a'));
  expectRow(model, 4, "bc");
  // Row 5 stays blank because the text moves as a whole; filling the 10 free cells first would
  // leave ten d's here and one on row 6.
  expectRow(model, 5, "");
  expectRow(model, 6, Text(11, 'd'));
  EXPECT_EQ(model.cursor(), (ScreenPosition{6, 12}));
}

TEST(ScreenModelTest, TextLongerThanARowFromColumnOneWrapsAtTheLastColumn) {
  ScreenModel model({80, 25}, {1, 1});
  // 165 characters fit no row, and from column 1 a fresh row would gain nothing, so they split as
  // 80, 80 and 5 with no blank row before them.
  model.write(Text(80, 'a') + Text(85, 'b'));
  expectRow(model, 1, Text(80, 'a'));
  expectRow(model, 2, Text(80, 'b'));
  expectRow(model, 3, "bbbbb");
}

TEST(ScreenModelTest, LineEndAfterTheLastColumnMovesOneRowNotTwo) {
  ScreenModel model({80, 25}, {1, 1});
  model.write(Text(80, 'a'));
  // The wrap is still pending here: cursor() shows it as column 81, while cursorPosition() gives
  // the cell the next character will take.
  EXPECT_EQ(model.cursor(), (ScreenPosition{1, 81}));
  EXPECT_EQ(model.cursorPosition(), (ScreenPosition{2, 1}));
  model.writeLine("");
  model.write("next");
  expectRow(model, 2, "next");
}

TEST(ScreenModelTest, PastTheEdgeOfRow24TheNextCharacterGoesToRow24AfterAScroll) {
  ScreenModel model({80, 25}, {24, 1});
  model.write(Text(80, 'a'));
  // Row 25 is not an answer here: the next character makes the a's scroll up to row 23 and lands
  // on row 24 itself.
  EXPECT_EQ(model.cursorPosition(), (ScreenPosition{24, 1}));
  model.write("b");
  expectRow(model, 23, Text(80, 'a'));
  expectRow(model, 24, "b");
}

TEST(ScreenModelTest, LineEndOnRow24ScrollsRowsOneTo24AndLeavesRow25) {
  ScreenModel model({80, 25}, {1, 1});
  model.clearScreen();
  for (int row = 1; row <= 24; ++row) {
    model.write("row " + std::to_string(row));
    // No line end after row 24, or the rows would scroll before the part under test.
    if (row < 24) model.writeLine("");
  }
  model.moveTo({25, 1});
  model.setColours(colour::kLightRed, colour::kBlack);
  model.write("bottom");  // nothing of ZEL's writes here; it shows that the row stays put
  model.moveTo({24, 7});
  model.setColours(colour::kYellow, colour::kBlue);
  model.writeLine("!");

  expectRow(model, 1, "row 2");
  expectRow(model, 23, "row 24!");
  expectRow(model, 24, "");
  // The row that scrolls in takes the colours in force at the line end, not those of the text that
  // stood there.
  EXPECT_EQ(model.cell(24, 1), (ScreenCell{' ', colour::kYellow, colour::kBlue}));
  expectRow(model, 25, "bottom");
  EXPECT_EQ(model.cursor(), (ScreenPosition{24, 1}));

  // A line end on row 25 goes to row 24 with the same scroll.
  model.moveTo({25, 10});
  model.writeLine("");
  expectRow(model, 22, "row 24!");
  expectRow(model, 25, "bottom");
  EXPECT_EQ(model.cursor(), (ScreenPosition{24, 1}));
}

TEST(ScreenModelTest, ControlBytesActInsteadOfShowing) {
  struct Case {
    const char* name;
    ScreenPosition from;
    Text text;
    ScreenPosition cursor;
    int row;  // the row that shows what was written
    Text shows;
  };
  // Some literals are split after a hex escape because the escape would otherwise swallow the
  // following letter: "\x07b" is one character, 0x7b. The cursor moves keep the other coordinate:
  // for 30, "a" leaves the cursor at 3,2, the byte takes it to 2,2, and "b" ends at 2,3.
  const std::vector<Case> cases = {
      {"beep shows nothing",
       {2, 1},
       "a\x07"
       "b",
       {2, 3},
       2,
       "ab"},
      {"tab from column 1 goes to 9", {2, 1}, "a\tb", {2, 10}, 2, "a       b"},
      {"tab from column 9 goes to 17", {2, 9}, "\tb", {2, 18}, 2, blanks(16) + "b"},
      {"tab near the edge stops past it", {2, 75}, "\t", {2, 81}, 2, ""},
      {"line feed ends the line", {2, 1}, "a\nb", {3, 2}, 3, "b"},
      {"carriage return ends the line", {2, 1}, "a\rb", {3, 2}, 3, "b"},
      {"11 goes home",
       {5, 5},
       "\x0b"
       "b",
       {1, 2},
       1,
       "b"},
      {"28 goes right",
       {2, 1},
       "a\x1c"
       "b",
       {2, 4},
       2,
       "a b"},
      {"29 goes left",
       {2, 1},
       "ab\x1d"
       "c",
       {2, 3},
       2,
       "ac"},
      {"30 goes up",
       {3, 1},
       "a\x1e"
       "b",
       {2, 3},
       2,
       " b"},
      {"31 goes down",
       {2, 1},
       "a\x1f"
       "b",
       {3, 3},
       3,
       " b"},
      {"31 never goes into row 25",
       {24, 1},
       "\x1f"
       "b",
       {24, 2},
       24,
       "b"},
      {"other low bytes are glyphs", {2, 1}, "\x01\x1b\x7f", {2, 4}, 2, "\x01\x1b\x7f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenModel model({80, 25}, c.from);
    model.write(c.text);
    EXPECT_EQ(model.cursor(), c.cursor);
    expectRow(model, c.row, c.shows);
  }
}

TEST(ScreenModelTest, FormFeedClearsTheScreen) {
  ScreenModel model({80, 25}, {3, 1});
  model.write("old");
  model.setColours(colour::kLightRed, colour::kBlue);
  model.write("\x0cnew");
  expectRow(model, 1, "new");
  expectRow(model, 3, "");
  // The far corner shows that the clearing covers row 25 as well, in the new colours.
  EXPECT_EQ(model.cell(25, 80), (ScreenCell{' ', colour::kLightRed, colour::kBlue}));
}

TEST(ScreenModelTest, ColoursAndPositionsOutOfRangeAreError5) {
  ScreenModel model({80, 25}, {1, 1});
  // Each pair is one step outside a range: 0 to 31 for the foreground, 0 to 15 for the background.
  const std::vector<std::pair<int, int>> badColours = {{32, 0}, {-1, 0}, {7, 16}, {7, -1}};
  for (auto [foreground, background] : badColours) {
    SCOPED_TRACE(std::to_string(foreground) + " on " + std::to_string(background));
    try {
      model.setColours(foreground, background);
      ADD_FAILURE() << "accepted";
    } catch (const RunError& failure) {
      EXPECT_EQ(failure.code, 5);
    }
  }
  EXPECT_THROW(model.setForeground(32), RunError);
  // Column 81 is refused here although writing up to the edge can leave the cursor there.
  const std::vector<ScreenPosition> badPositions = {{0, 1}, {26, 1}, {1, 0}, {1, 81}};
  for (ScreenPosition position : badPositions) {
    SCOPED_TRACE(std::to_string(position.row) + "," + std::to_string(position.column));
    try {
      model.moveTo(position);
      ADD_FAILURE() << "accepted";
    } catch (const RunError& failure) {
      EXPECT_EQ(failure.code, 5);
    }
  }
  // The highest numbers are taken; what they set stays in force.
  model.setColours(31, 15);
  model.moveTo({25, 80});
  EXPECT_EQ(model.foreground(), 31);
  EXPECT_EQ(model.background(), 15);
  EXPECT_EQ(model.cursor(), (ScreenPosition{25, 80}));
}

}  // namespace
}  // namespace zel
