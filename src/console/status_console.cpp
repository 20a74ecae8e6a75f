// The screen texts of a run, each in its fixed colours (foreground on background).
#include "console/status_console.h"

#include <array>

namespace zel {
namespace {

using namespace colour;

const Text kBulletText = Text("  ") + kBullet;

Text rule(std::size_t length) { return Text(length, kBoxHorizontal); }

struct ColouredLine {
  int foreground;
  int background;
  Text text;
};

// Only the written characters take a line's colours, so the blue of the titles
// covers the titles alone.
const std::array<ColouredLine, 9> kUsageLines = {{
    {kLightRed, kBlue, " INVALID COMMAND LINE PARAMETERS "},
    {kBrightWhite, kBlack, rule(53)},
    {kYellow, kBlue, "Command Line Parameters:"},
    {kLightCyan, kBlack, "ZEL [DoorNumber] [Path to ZEL] [Path & CallerInfo File]"},
    {kLightCyan, kBlack, ""},
    {kBrightWhite, kBlue, "Command Line Examples:"},
    {kLightCyan, kBlack, "ZEL 1 C:\\WC30\\WD C:\\WC30\\WCWORK\\NODE1\\USERINFO.DAT"},
    {kLightCyan, kBlack, "ZEL 1 C:\\PCB\\WD C:\\PCB\\PCBOARD.SYS"},
    {kBrightWhite, kBlack, rule(53)},
}};

const std::array<ColouredLine, 7> kBannerLines = {{
    {kLightRed, kBlack, ""},
    {kLightRed, kBlack, "ZEL v1.0"},
    {kLightRed, kBlack, "WYN SoftWare"},
    {kBrightWhite, kBlack, rule(40)},
    {kLightGreen, kBlack, "Call for latest updates!"},
    {kLightMagenta, kBlack, "Door usage statistics for your BBS"},
    {kBrightWhite, kBlack, rule(40)},
}};

// The spinner's glyphs for the phases 1 to 4, made once: it turns for every door.
const std::array<Text, 4> kSpinnerGlyphs = {"\\", "|", "/", "-"};
// The shortest time between two turns of the spinner that reach a terminal.
constexpr std::chrono::milliseconds kSpinnerFrame{20};

// Eight characters, as the report has always named the program.
constexpr const char* kModuleName = "ZEL     ";

}  // namespace

void StatusConsole::showUsage() {
  screen_->clearScreen();
  for (const ColouredLine& line : kUsageLines) {
    screen_->setColours(line.foreground, line.background);
    screen_->writeLine(line.text);
  }
  show();
}

void StatusConsole::showBanner() {
  screen_->clearScreen();
  for (const ColouredLine& line : kBannerLines) {
    screen_->setColours(line.foreground, line.background);
    screen_->writeLine(line.text);
  }
  show();
}

void StatusConsole::showStatus(const Text& text, bool lineEnd) {
  screen_->setColours(kBrightWhite, kBlack);
  screen_->write(kBulletText);
  screen_->setForeground(kLightCyan);
  if (lineEnd) {
    screen_->writeLine(text);
  } else {
    screen_->write(text);
  }
  show();
}

void StatusConsole::showSetupMissing() {
  screen_->setColours(kLightRed, kBlack);
  screen_->write(kBulletText);
  screen_->setColours(kBrightWhite, kBlack);
  screen_->writeLine(" Please run SETUP first!");
  screen_->setColours(kBrightWhite, kBlack);
  screen_->writeLine(rule(41));
  show();
}

void StatusConsole::markSpinnerPosition() { spinnerPosition_ = screen_->cursorPosition(); }

void StatusConsole::spinnerStep() {
  if (!spinnerPosition_) markSpinnerPosition();
  spinnerPhase_ = spinnerPhase_ % 4 + 1;
  screen_->moveTo(*spinnerPosition_);
  screen_->setColours(kYellow, kBlack);
  screen_->write(kSpinnerGlyphs[static_cast<std::size_t>(spinnerPhase_ - 1)]);
  // Every turn is on the screen model. The pass that turns it holds the
  // database's locks, and then nothing is shown at all (see show); otherwise a
  // terminal gets at most one turn every kSpinnerFrame: one write to it for each
  // of thousands of doors costs the run more than the menu does, and no eye
  // follows faster turns. The next output shows the last turn.
  if (!mayShow()) return;
  const auto now = std::chrono::steady_clock::now();
  if (!spinnerShown_ || now - *spinnerShown_ >= kSpinnerFrame) {
    show();
    spinnerShown_ = now;
  }
}

void StatusConsole::finishStatus() {
  if (spinnerPosition_) {
    // A blank in the spinner's own colours takes the glyph away.
    screen_->moveTo(*spinnerPosition_);
    screen_->write(" ");
  }
  screen_->setColours(kBrightWhite, kBlack);
  screen_->writeLine("");
  screen_->write(kBulletText);
  screen_->setForeground(kLightCyan);
  screen_->writeLine(" Done.");
  screen_->setColours(kBrightWhite, kBlack);
  screen_->writeLine(rule(40));
  show();
}

void StatusConsole::showError(const Text& message) {
  screen_->setColours(kLightRed, kBlack);
  screen_->write(kBulletText);
  screen_->setColours(kLightCyan, kBlack);
  // One text, so that a message too long for the rest of the row moves as a whole.
  screen_->writeLine(" Error:  " + message);
  show();
}

void StatusConsole::showUnhandledFailure(const Text& message, const Text& location) {
  writePlain("\r\n" + message + " in " + "line " + "No line number in " + "module " + kModuleName +
             " at address " + location + "\r\n");
}

}  // namespace zel
