/*
 * Checks the bytes of plain output at two levels: whole runs of the status console over a plain
 * screen, and the screen alone for its fitting, checking and encoding. The console tests share a
 * fixture that plays the run up to the open status line, and each then ends it in its own way.
 * They read the sink without calling present(), so they also require the console to have shown its
 * text by itself.
 */
#include "console/plain_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "console/status_console.h"

namespace zel {
namespace {

class StringSink final : public ByteSink {
 public:
  void write(std::string_view bytes) override { bytes_ += bytes; }
  std::string bytes_;
};

const std::string kRule40(40, '\xC4');

// The screen texts of a run on plain output, the report included.
class PlainConsoleTest : public ::testing::Test {
 protected:
  PlainConsoleTest()
      : console_(StatusConsole::overScreen(std::make_unique<PlainScreen>(out_), out_)) {}

  // The last status is passed false and ends without a line end, so whatever a test shows next
  // continues on the same line.
  void runUpToCreating() {
    console_->showBanner();
    console_->showStatus(" Reading User Information...", true);
    console_->showStatus(" Calculating Door Use...", true);
    console_->showStatus(" UpDating DataBase...", true);
    console_->markSpinnerPosition();
    console_->showStatus(" Creating DOORS Menu for BBS...  ", false);
  }

  // Declared before the console so that it is destroyed after it: the plain screen handed to the
  // console writes its pending text in its destructor.
  StringSink out_;
  std::unique_ptr<StatusConsole> console_;
};

const std::string kBannerAndStatuses =
    "\r\n"
    "ZEL v1.0\r\n"
    "WYN SoftWare\r\n" +
    kRule40 +
    "\r\n"
    "Call for latest updates!\r\n"
    "Door usage statistics for your BBS\r\n" +
    kRule40 +
    "\r\n"
    "  \xFE Reading User Information...\r\n"
    "  \xFE Calculating Door Use...\r\n"
    "  \xFE UpDating DataBase...\r\n"
    "  \xFE Creating DOORS Menu for BBS...  ";

TEST_F(PlainConsoleTest, NormalRunWritesTheTextsWithSpinnerGlyphsOnTheCreatingLine) {
  runUpToCreating();
  // The fifth step shows that the four glyphs start over with the backslash. They stand side by
  // side because a stream cannot move back to overwrite one.
  for (int step = 0; step < 5; ++step) console_->spinnerStep();
  console_->finishStatus();
  EXPECT_EQ(out_.bytes_,
            kBannerAndStatuses + "\\|/-\\ \r\n" + "  \xFE Done.\r\n" + kRule40 + "\r\n");
}

TEST_F(PlainConsoleTest, FailureAfterASpinnerStepFollowsTheGlyphWithTheReport) {
  runUpToCreating();
  console_->spinnerStep();
  console_->showError("Disk Full");
  console_->showUnhandledFailure("Disk full", "0002:01A0");
  // The error text follows the glyph directly, and the failure report then begins with a line end
  // of its own.
  EXPECT_EQ(out_.bytes_, kBannerAndStatuses +
                             "\\  \xFE Error:  Disk Full\r\n"
                             "\r\nDisk full in line No line number in module ZEL      at address "
                             "0002:01A0\r\n");
}

TEST_F(PlainConsoleTest, UsageScreenIsItsNineLines) {
  console_->showUsage();
  const std::string rule53(53, '\xC4');
  EXPECT_EQ(out_.bytes_, " INVALID COMMAND LINE PARAMETERS \r\n" + rule53 +
                             "\r\n"
                             "Command Line Parameters:\r\n"
                             "ZEL [DoorNumber] [Path to ZEL] [Path & CallerInfo File]\r\n"
                             "\r\n"
                             "Command Line Examples:\r\n"
                             "ZEL 1 C:\\WC30\\WD C:\\WC30\\WCWORK\\NODE1\\USERINFO.DAT\r\n"
                             "ZEL 1 C:\\PCB\\WD C:\\PCB\\PCBOARD.SYS\r\n" +
                             rule53 + "\r\n");
}

TEST(PlainScreenTest, FitsToEightyColumnsButNeverWraps) {
  StringSink out;
  PlainScreen screen(out);
  screen.write("  \xFE");
  screen.writeLine(" Error:  " + std::string(75, 'm'));  // 84 characters, 77 columns left
  screen.write(std::string(85, 'a'));                    // from column 1: one line, no wrap
  // After 85 characters the stream's column is 86, which leaves no cells, so even one character no
  // longer fits.
  screen.write("b");                                     // past column 80: a new line first
  screen.moveTo({1, 1});                                 // moves nothing on a stream
  screen.write("c");
  screen.present();
  EXPECT_EQ(out.bytes_, "  \xFE\r\n Error:  " + std::string(75, 'm') + "\r\n" +
                            std::string(85, 'a') + "\r\nbc");
}

TEST(PlainScreenTest, ControlBytesGoOutAsTheyAreAndColoursStillCheck) {
  StringSink out;
  PlainScreen screen(out);
  screen.clearScreen();
  // The highest colours pass the check and write nothing.
  screen.setColours(31, 15);
  screen.write("a\r\x1b[b");
  screen.present();
  // The escape byte is not replaced here, as it would be in a cell drawn by the terminal renderer.
  EXPECT_EQ(out.bytes_, "a\r\x1b[b");
  // Each of these lies just outside its range: foregrounds end at 31 and start at 0, and the
  // default screen has 25 rows.
  EXPECT_THROW(screen.setColours(32, 0), RunError);
  EXPECT_THROW(screen.setForeground(-1), RunError);
  EXPECT_THROW(screen.moveTo({26, 1}), RunError);
}

TEST(PlainScreenTest, Utf8OutputShowsCp437GlyphsAndLeavesAsciiAlone) {
  StringSink out;
  PlainScreen screen(out, GlyphEncoding::kUtf8);
  screen.writeLine("  \xFE \xC4\x81 a");
  screen.present();
  // The bullet and the line take three bytes each and 0x81 takes two, while blanks and letters
  // stay single bytes.
  EXPECT_EQ(out.bytes_, "  \xE2\x96\xA0 \xE2\x94\x80\xC3\xBC a\r\n");
}

}  // namespace
}  // namespace zel
