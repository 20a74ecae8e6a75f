#include "setup/preview/menu_preview.h"

#include "foundation/run_error.h"
#include "host/keyboard.h"
#include "host/terminal.h"
#include "menu/ansi_codes.h"
#include "menu/display_code.h"
#include "setup/unicode_bridge.h"
#include "setup/whole_file.h"

namespace zel {
namespace {

// A menu of 9998 doors is about 1.5 MB; anything far larger is not a menu.
constexpr std::size_t kLargestMenu = 64u << 20;

constexpr char kFormFeed = '\f';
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
  std::vector<Text> pages(1, colours ? colourSequence(kStartColour) : Text());
  for (const MenuPiece& piece : pieces) {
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
        page += "\x1b[H\x1b[2J";
        break;
      case MenuPiece::Kind::kPageBreak:
        pages.emplace_back();
        break;
    }
  }
  if (colours) pages.back() += "\x1b[0m";
  return pages;
}

void previewMenu(const Text& menuFile) {
  workingOnFile(menuFile, [&] {
    const std::vector<MenuPiece> pieces = menuPieces(readWholeFile(menuFile, kLargestMenu));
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
    const bool canWait = standardInputIsTerminal();
    for (std::size_t i = 0; i < pages.size(); ++i) {
      writeStandardOutput(pages[i]);
      if (i + 1 == pages.size()) break;
      // The prompt takes the colours in force and is wiped before the next page.
      writeStandardOutput(canWait ? "-- more: press a key --" : "-- more --");
      if (canWait) {
        discardTypedKeys();
        waitForOneKey();
      }
      writeStandardOutput(canWait ? "\r\x1b[2K" : "\r\n");
    }
    writeStandardOutput("\r\n");
  });
}

}  // namespace zel
