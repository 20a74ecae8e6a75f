/*
 * Turns a doors menu into what standard output is to get: one text without codes for a file or a
 * pipe, or a series of pages with terminal sequences and a pause between them. The menu is either
 * read from a file or built in memory from a ZEL directory's doors and configuration, and both
 * ways meet in showMenu. That has the menu split into pieces once and then picks the renderer by
 * the terminal and the glyphs by the locale. The command's own part settles which of its arguments
 * is a directory and which a menu file.
 */
#include "setup/preview/menu_preview.h"

#include "bbsinput/configuration.h"
#include "bbsinput/dialect.h"
#include "foundation/run_error.h"
#include "foundation/status_display.h"
#include "host/clock.h"
#include "host/host_file.h"
#include "host/keyboard.h"
#include "host/terminal.h"
#include "menu/ansi_codes.h"
#include "menu/display_code.h"
#include "menu/menu_writer.h"
#include "setup/unicode_bridge.h"
#include "setup/whole_file.h"
#include "setup/zel_directory.h"

namespace zel {
namespace {

// A menu of 9998 doors is about 1.5 MB; anything far larger is not a menu.
constexpr std::size_t kLargestMenu = 64u << 20;

constexpr char kFormFeed = '\f';
// Makes one complete SGR sequence from a text attribute. It starts with 0, a reset, so that
// blinking from an earlier colour does not linger. Attribute 0x1E has foreground 14 and background
// 1, which gives "0;93;44"; 0x8F has bit 7 set and gives "0;5;97;40".
Text colourSequence(int colour) {
  const int foreground = colour & 0x0F;
  const int background = (colour >> 4) & 0x07;
  const bool blinking = (colour & 0x80) != 0;
  // Bright colours as the terminal's own bright palette, not as bold.
  const int foregroundCode = (foreground < 8 ? 30 : 90) + ansiColourNumber(foreground);
  return "\x1b[0;" + Text(blinking ? "5;" : "") + std::to_string(foregroundCode) + ";" +
         std::to_string(40 + ansiColourNumber(background)) + "m";
}

}  // namespace

Text plainPreview(const std::vector<MenuPiece>& pieces, GlyphEncoding encoding) {
  Text out;
  for (const MenuPiece& piece : pieces) {
    switch (piece.kind) {
      case MenuPiece::Kind::kText:
        out += shownCp437(piece.text, encoding);
        break;
      case MenuPiece::Kind::kLineEnd:
        out += '\n';
        break;
      case MenuPiece::Kind::kPageBreak:
        // A page break in the middle of a line ends that line first, so the form feed stands on a
        // line of its own: "A" and a break give "A\n\f\n", and so does "A\n" and a break. At the
        // very start no blank line is put before it.
        if (!out.empty() && out.back() != '\n') out += '\n';
        out += kFormFeed;
        out += '\n';
        break;
      case MenuPiece::Kind::kColour:
      case MenuPiece::Kind::kClearScreen:
        break;
    }
  }
  return out;
}

std::vector<Text> terminalPreviewPages(const std::vector<MenuPiece>& pieces, GlyphEncoding encoding,
                                       bool colours) {
  // One page exists from the start, so pages.back() is valid for the first piece and even an empty
  // menu gives one page.
  std::vector<Text> pages(1, colours ? colourSequence(kStartColour) : Text());
  for (const MenuPiece& piece : pieces) {
    // Taken anew for each piece, because adding a page may move the vector's elements and leave an
    // older reference dangling.
    Text& page = pages.back();
    switch (piece.kind) {
      case MenuPiece::Kind::kText:
        page += shownCp437(piece.text, encoding);
        break;
      case MenuPiece::Kind::kLineEnd:
        page += "\r\n";
        break;
      case MenuPiece::Kind::kColour:
        if (colours) page += colourSequence(piece.colour);
        break;
      case MenuPiece::Kind::kClearScreen:
        // The cursor is sent home as well, since erasing the screen does not move it.
        page += "\x1b[H\x1b[2J";
        break;
      case MenuPiece::Kind::kPageBreak:
        // The new page does not repeat the colour in force; it counts on the terminal still having
        // it, so the pages must be written in order.
        pages.emplace_back();
        break;
    }
  }
  // Only the last page resets the colours, so that the shell does not inherit them.
  if (colours) pages.back() += "\x1b[0m";
  return pages;
}

namespace {

void showMenu(const Text& menu) {
  const std::vector<MenuPiece> pieces = menuPieces(menu);
  const LocaleCharacters characters = localeCharacters();
  if (!standardOutputIsTerminal() || !terminalTakesCodes()) {
    // A file or a pipe gets CP437 bytes unless the locale is UTF-8.
    writeStandardOutput(plainPreview(pieces, characters == LocaleCharacters::kUtf8
                                                 ? GlyphEncoding::kUtf8
                                                 : GlyphEncoding::kRawBytes));
    return;
  }
  const std::vector<Text> pages =
      terminalPreviewPages(pieces, glyphEncodingFor(characters), coloursWanted());
  // Input is checked apart from output: with the menu on a terminal but input from a pipe there is
  // no key to wait for, and the pages follow one another with the prompt left standing between
  // them.
  const bool canWait = standardInputIsTerminal();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    writeStandardOutput(pages[i]);
    if (i + 1 == pages.size()) break;
    // The prompt takes the colours in force and is wiped before the next page.
    writeStandardOutput(canWait ? "-- more: press a key --" : "-- more --");
    if (canWait) {
      // Keys typed before the prompt are thrown away, or one of them would turn the page before it
      // was read.
      discardTypedKeys();
      waitForOneKey();
    }
    // After a key, the cursor returns to the first column and the prompt's line is erased, so the
    // next page starts on that same line. Without a wait the prompt's line is just ended.
    writeStandardOutput(canWait ? "\r\x1b[2K" : "\r\n");
  }
  writeStandardOutput("\r\n");
}

// No screen: the preview is the only output.
class NoDisplay final : public StatusDisplay {
 public:
  void showStatus(const Text&, bool) override {}
  void showSetupMissing() override {}
  void spinnerStep() override {}
};

}  // namespace

void previewMenu(const Text& menuFile) {
  workingOnFile(menuFile, [&] { showMenu(readWholeFile(menuFile, kLargestMenu)); });
}

void previewDirectoryMenu(const Text& zelDirectory) {
  std::vector<Text> doorTexts;
  {
    // The inner block closes the database before the menu is shown, so it is not held open while
    // the preview waits for a key.
    CheckedDatabase database(zelDirectory, CheckedDatabase::Tail::kAllow);
    // Doors count from 1 and the record count is one more than the last door: a count of 4 reads
    // doors 1 to 3, into doorTexts[0] to doorTexts[2].
    for (long door = 1; door < database.recordCount(); ++door)
      doorTexts.push_back(database.readDoor(door));
  }
  const Configuration configuration = readConfiguration(zelDirectory);
  NoDisplay display;
  showMenu(menuText(doorTexts, configuration, dialectFor(configuration), display, readClock()));
}

namespace {

constexpr char kPreviewFooter[] =
    R"(Given a ZEL directory alone, shows the doors menu that a run of zel would
write now from DIR/ZEL.CFG and DIR/ZEL.DAT, drawn from MENU-TEMPLATE where it
is set (a template a run could not fill in gives ZEL's own table, as the run
would), and writes nothing. Given a file, alone or after DIR, shows that file.
Reads a menu of any dialect, told by how the file begins: its colour codes
as terminal colours, a clear-screen code as a cleared screen and a key press at
each page break; an ANSI file's record after its end is not shown. When the
output is not a terminal, writes the plain text with the display codes removed
and a form feed between pages. Box characters are shown as Unicode in a UTF-8
locale.)";

}  // namespace

std::unique_ptr<CommandWords> declarePreview(CLI::App& app) {
  auto words = std::make_unique<PreviewWords>();
  CLI::App* preview =
      addCommand(app, "preview", "show a doors menu as a caller sees it", kPreviewFooter);
  // CLI11 keeps references to these fields and fills them when it parses, so the words object must
  // outlive the parsing; it is on the heap, and returning the pointer does not move it. A lone
  // argument lands in `directory`, whatever it names.
  preview->add_option("DIR", words->directory, "the ZEL directory, or a menu file to show as it is")
      ->required()
      ->type_name("");
  preview->add_option("FILE", words->menuFile, "a menu or bulletin file to show as it is")
      ->type_name("");
  return words;
}

void PreviewWords::take(const CLI::App& command, const Text& hint) {
  // With one argument, `directory` may be a menu file, so it is left as typed and runPreview looks
  // at what the path is.
  if (given(command, "FILE")) directory = takenDirectory(command, directory, hint);
}

int runPreview(const CommandWords& words) {
  const PreviewWords& own = wordsAs<PreviewWords>(words);
  if (!own.menuFile.empty()) {
    // DIR is checked even though only FILE is read, so a wrong directory is still refused.
    requireDirectory(normalisedDirectory(own.directory));
    previewMenu(own.menuFile);
  } else if (!own.directory.empty() && pathKind(own.directory) == PathKind::kDirectory) {
    previewDirectoryMenu(normalisedDirectory(own.directory));
  } else {
    // A menu file alone, as preview has always taken one.
    previewMenu(own.directory);
  }
  return kSetupSucceeded;
}

}  // namespace zel
