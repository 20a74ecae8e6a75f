/*
 * Runs the console's texts over an in-memory screen and checks the rows, colours and cursor they
 * leave. The fixture hands the model to the console but keeps a pointer to it, so calls go in
 * through console_ and results are read from model_; the plain failure report goes to a separate
 * string. Many tests first replay the start of a run, because where an error or the spinner lands
 * depends on where the earlier texts left the cursor. Colours are given as numbers, so a changed
 * colour constant fails here too.
 */
#include "console/status_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen_model.h"

namespace zel {
namespace {

class StringSink final : public ByteSink {
 public:
  void write(std::string_view bytes) override { bytes_ += bytes; }
  std::string bytes_;
};

const Text kRule40(40, '\xC4');
const Text kRule41(41, '\xC4');
const Text kRule53(53, '\xC4');

// A console over a bare 80 by 25 model whose cursor starts on the last row.
class StatusConsoleTest : public ::testing::Test {
 protected:
  StatusConsoleTest() {
    auto screen = std::make_unique<ScreenModel>(ScreenSize{80, 25}, ScreenPosition{25, 1});
    // Taken before the move, which leaves `screen` null. The console owns the model from then on,
    // so model_ is good only as long as console_ lives.
    model_ = screen.get();
    console_ = StatusConsole::overScreen(std::move(screen), report_);
  }

  // The start of the run up to the "Creating" status, as the run sequence shows it.
  void runUpToCreating() {
    console_->showBanner();
    console_->showStatus(" Reading User Information...", true);
    console_->showStatus(" Calculating Door Use...", true);
    console_->showStatus(" UpDating DataBase...", true);
    // Must come before the "Creating" text: the cursor is at 11,1 now, so the spinner turns in the
    // first of the two blanks before the bullet. Marked afterwards, the cell would be column 37.
    console_->markSpinnerPosition();
    console_->showStatus(" Creating DOORS Menu for BBS...  ", false);
  }

  // Row `row` reads `start` and is blank after it.
  void expectRow(int row, const Text& start) const {
    EXPECT_EQ(model_->rowText(row), start + Text(80 - start.size(), ' ')) << "row " << row;
  }
  // Columns `first` to `last` of `row` are in `foreground` on `background`.
  void expectColours(int row, int first, int last, int foreground, int background) const {
    for (int column = first; column <= last; ++column) {
      const ScreenCell& cell = model_->cell(row, column);
      EXPECT_EQ(cell.foreground, foreground) << "row " << row << ", column " << column;
      EXPECT_EQ(cell.background, background) << "row " << row << ", column " << column;
    }
  }

  // Declared before console_, which holds a reference to it: members are destroyed in reverse
  // order, so the sink goes last.
  StringSink report_;
  ScreenModel* model_;
  std::unique_ptr<StatusConsole> console_;
};

TEST_F(StatusConsoleTest, UsageScreenHasBlueOnlyBehindTheThreeTitles) {
  console_->showUsage();
  expectRow(1, " INVALID COMMAND LINE PARAMETERS ");
  expectRow(2, kRule53);
  expectRow(3, "Command Line Parameters:");
  expectRow(4, "ZEL [DoorNumber] [Path to ZEL] [Path & CallerInfo File]");
  expectRow(5, "");
  expectRow(6, "Command Line Examples:");
  expectRow(7, "ZEL 1 C:\\WC30\\WD C:\\WC30\\WCWORK\\NODE1\\USERINFO.DAT");
  expectRow(8, "ZEL 1 C:\\PCB\\WD C:\\PCB\\PCBOARD.SYS");
  expectRow(9, kRule53);
  expectRow(10, "");
  EXPECT_EQ(model_->cursor(), (ScreenPosition{10, 1}));

  expectColours(1, 1, 33, 12, 1);
  // Past the text the cells keep the 7 on 0 of the clearing, since a line end paints nothing. Row
  // 5 is the same over its full width: its empty text colours no cell.
  expectColours(1, 34, 80, 7, 0);
  expectColours(2, 1, 53, 15, 0);
  expectColours(3, 1, 24, 14, 1);
  expectColours(3, 25, 80, 7, 0);
  expectColours(4, 1, 55, 11, 0);
  expectColours(5, 1, 80, 7, 0);
  expectColours(6, 1, 22, 15, 1);
  expectColours(6, 23, 80, 7, 0);
  expectColours(7, 1, 50, 11, 0);
  expectColours(9, 1, 53, 15, 0);
  expectColours(25, 1, 80, 7, 0);
}

TEST_F(StatusConsoleTest, NormalRunLeavesBannerStatusesAndClosingRule) {
  runUpToCreating();
  for (int step = 0; step < 4; ++step) console_->spinnerStep();
  // The blank over the glyph leaves the cursor at 11,2, inside the "Creating" row. The line end
  // that follows moves on without erasing the rest of that row, so " Done." comes on row 12 and
  // the rule on row 13.
  console_->finishStatus();

  expectRow(1, "");
  expectRow(2, "ZEL v1.0");
  expectRow(3, "WYN SoftWare");
  expectRow(4, kRule40);
  expectRow(5, "Call for latest updates!");
  expectRow(6, "Door usage statistics for your BBS");
  expectRow(7, kRule40);
  expectRow(8, "  \xFE Reading User Information...");
  expectRow(9, "  \xFE Calculating Door Use...");
  expectRow(10, "  \xFE UpDating DataBase...");
  expectRow(11, "  \xFE Creating DOORS Menu for BBS...  ");
  expectRow(12, "  \xFE Done.");
  expectRow(13, kRule40);
  expectRow(14, "");
  EXPECT_EQ(model_->cursor(), (ScreenPosition{14, 1}));

  expectColours(2, 1, 8, 12, 0);
  expectColours(3, 1, 12, 12, 0);
  expectColours(4, 1, 40, 15, 0);
  expectColours(5, 1, 24, 10, 0);
  expectColours(6, 1, 34, 13, 0);
  expectColours(7, 1, 40, 15, 0);
  for (int row = 8; row <= 12; ++row) {
    expectColours(row, 2, 3, 15, 0);  // the bullet; column 1 of row 11 is checked below
    // Column 21 lies inside each of the four status texts, the shortest of which ends at column
    // 24; " Done." covers columns 4 to 9.
    expectColours(row, 4, row == 12 ? 9 : 21, 11, 0);
  }
  expectColours(8, 1, 1, 15, 0);
  // The spinner's cell was blanked in the spinner's yellow.
  expectColours(11, 1, 1, 14, 0);
  expectColours(11, 4, 36, 11, 0);
  expectColours(13, 1, 40, 15, 0);
}

TEST_F(StatusConsoleTest, SpinnerTurnsThroughFourGlyphsInColumnOne) {
  runUpToCreating();
  // The fifth step shows the phase going round: 4 % 4 + 1 is 1, the backslash again. Pauses
  // between steps do not matter, as each turn is written to the model before the frame time is
  // looked at.
  const char glyphs[] = {'\\', '|', '/', '-', '\\'};
  for (char glyph : glyphs) {
    SCOPED_TRACE(std::string("glyph ") + glyph);
    console_->spinnerStep();
    EXPECT_EQ(model_->cell(11, 1), (ScreenCell{static_cast<unsigned char>(glyph), 14, 0}));
    EXPECT_EQ(model_->cursor(), (ScreenPosition{11, 2}));
    EXPECT_EQ(model_->rowText(11).substr(1, 35), " \xFE Creating DOORS Menu for BBS...  ");
  }
}

TEST_F(StatusConsoleTest, ErrorAfterASpinnerStepWritesOverTheCreatingRow) {
  runUpToCreating();
  console_->spinnerStep();
  console_->showError("Disk Full");
  // The step left the cursor at column 2, so the bullet lands on column 4, " Error:  " on 5 to 13
  // and "Disk Full" on 14 to 22. From column 23 the old row shows through, beginning with the "u"
  // of "Menu".
  expectRow(11, "\\  \xFE Error:  Disk Fullu for BBS...  ");
  expectColours(11, 1, 1, 14, 0);
  expectColours(11, 4, 4, 12, 0);
  expectColours(11, 5, 22, 11, 0);
  expectColours(11, 23, 36, 11, 0);  // the old text beyond stays as it was
  EXPECT_EQ(model_->cursor(), (ScreenPosition{12, 1}));
}

TEST_F(StatusConsoleTest, ErrorBeforeTheFirstStepFollowsTheCreatingText) {
  runUpToCreating();
  console_->showError("Path Not Found");
  // Marking the spinner's cell did not move the cursor, so the error starts at column 37, right
  // after the 36 characters of the status.
  expectRow(11, "  \xFE Creating DOORS Menu for BBS...    \xFE Error:  Path Not Found");
  expectColours(11, 37, 39, 12, 0);
  expectColours(11, 40, 62, 11, 0);
  expectRow(12, "");
}

TEST_F(StatusConsoleTest, ErrorAfterACompleteStatusStartsAFreshRow) {
  console_->showBanner();
  console_->showStatus(" Reading User Information...", true);
  console_->showError("File C:\\ZEL\\ZEL.CFG not found");
  expectRow(9, "  \xFE Error:  File C:\\ZEL\\ZEL.CFG not found");
  expectColours(9, 1, 3, 12, 0);
  expectColours(9, 4, 41, 11, 0);
}

TEST_F(StatusConsoleTest, ErrorTooLongForItsRowLeavesTheBulletAlone) {
  console_->showBanner();
  const Text message(75, 'm');  // " Error:  " + 75 = 84 characters, 77 cells left
  console_->showError(message);
  // The bullet is a text of its own and already stands on row 8 when the message moves on. Row 9
  // then takes 9 + 71 characters, and the last 4 wrap to row 10.
  expectRow(8, "  \xFE");
  expectColours(8, 3, 3, 12, 0);
  expectRow(9, " Error:  " + Text(71, 'm'));
  expectRow(10, "mmmm");
  expectColours(10, 1, 4, 11, 0);
  EXPECT_EQ(model_->cursor(), (ScreenPosition{11, 1}));
}

TEST_F(StatusConsoleTest, SetupMissingShowsRedBulletWhiteTextAndRuleOf41) {
  console_->showBanner();
  console_->showStatus(" Reading User Information...", true);
  console_->showStatus(" Calculating Door Use...", true);
  console_->showSetupMissing();
  expectRow(10, "  \xFE Please run SETUP first!");
  expectColours(10, 1, 3, 12, 0);
  expectColours(10, 4, 27, 15, 0);
  expectRow(11, kRule41);
  expectColours(11, 1, 41, 15, 0);
  EXPECT_EQ(model_->cursor(), (ScreenPosition{12, 1}));
}

TEST_F(StatusConsoleTest, UnhandledFailureReportIsPlainAndLeavesTheScreen) {
  console_->showBanner();
  console_->showError("Path Not Found");
  console_->showUnhandledFailure("Path not found", "0001:004C");
  console_->waitForKeyIfConsole();  // a bare screen is no console: nothing asked, nothing waits
  // Six blanks follow ZEL: five pad the module name to eight characters and one begins " at
  // address". The key prompt would show up here as well if it had been written.
  EXPECT_EQ(
      report_.bytes_,
      "\r\nPath not found in line No line number in module ZEL      at address 0001:004C\r\n");
  expectRow(8, "  \xFE Error:  Path Not Found");
  EXPECT_EQ(model_->cursor(), (ScreenPosition{9, 1}));
}

}  // namespace
}  // namespace zel
