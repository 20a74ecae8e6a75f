/*
 * Shows a menu file as a caller would see it, on a terminal or as plain text. menuPieces splits
 * the CP437 bytes and their @ codes into a flat list of pieces, and both renderers work from that
 * list alone, so codes are recognised in one place. plainPreview makes one text without colours,
 * while terminalPreviewPages makes a list of pages with escape sequences. previewMenu reads the
 * file, picks the renderer by where standard output goes, and stops between pages when a key can
 * be read.
 */
#include "setup/menu_preview.h"

#include <array>
#include <cctype>
#include <optional>
#include <string_view>

#include "bbsinput/dialect.h"
#include "host/keyboard.h"
#include "host/terminal.h"
#include "menu/dialect_texts.h"
#include "setup/unicode_bridge.h"
#include "setup/whole_file.h"

namespace zel {
namespace {

// A menu of 9998 doors is about 1.5 MB; anything far larger is not a menu.
constexpr std::size_t kLargestMenu = 64u << 20;

constexpr std::string_view kPrinterOff = "@POFF@";
constexpr std::string_view kNoPause = "@NOPAUSE@";
constexpr char kFormFeed = '\f';
// Light grey on black: the colours a caller's screen starts in.
constexpr int kStartColour = 0x07;

std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// `code` must be in capitals: only the bytes of `rest` are raised, so "@poff@" matches "@POFF@",
// but a small letter in `code` would match nothing. The casts matter because toupper is undefined
// for negative values, which bytes above 127 are where char is signed.
bool startsWithCode(std::string_view rest, std::string_view code) {
  if (rest.size() < code.size()) return false;
  for (std::size_t i = 0; i < code.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(rest[i])) != static_cast<unsigned char>(code[i]))
      return false;
  return true;
}

// The colour of "@X0B" (PCB) or "@0B@" (the other dialect) at the start of `rest`,
// with the code's length.
std::optional<std::pair<int, std::size_t>> colourCodeAt(std::string_view rest) {
  // The caller has already seen the '@' at rest[0]. "@X1F" gives 1 * 16 + 15 = 31, and "@1F@"
  // gives the same; both are 4 bytes long.
  if (rest.size() >= 4 && (rest[1] == 'X' || rest[1] == 'x')) {
    const auto high = hexDigit(rest[2]), low = hexDigit(rest[3]);
    if (high && low) return std::pair{*high * 16 + *low, std::size_t{4}};
  }
  if (rest.size() >= 4 && rest[3] == '@') {
    const auto high = hexDigit(rest[1]), low = hexDigit(rest[2]);
    if (high && low) return std::pair{*high * 16 + *low, std::size_t{4}};
  }
  return std::nullopt;
}

class PieceCollector {
 public:
  // Joins a run of bytes into one text piece; any other kind of piece ends the run.
  void text(char byte) {
    if (pieces_.empty() || pieces_.back().kind != MenuPiece::Kind::kText)
      pieces_.push_back({MenuPiece::Kind::kText, {}, 0});
    pieces_.back().text += byte;
  }
  void add(MenuPiece::Kind kind, int colour = 0) { pieces_.push_back({kind, {}, colour}); }
  // Empties the collector, so it comes last.
  std::vector<MenuPiece> take() { return std::move(pieces_); }

 private:
  std::vector<MenuPiece> pieces_;
};

// The standard terminal colour numbers of the 8 text-mode colours, which count
// blue before red.
constexpr std::array<int, 8> kTerminalColour = {0, 4, 2, 6, 1, 5, 3, 7};

// The low 4 bits are the foreground, the next 3 the background and the top bit blinking. 0x1E has
// foreground 14, so 90 + kTerminalColour[6] = 93, and background 1, so 40 + 4 = 44: "0;93;44". The
// leading 0 clears what was set before, or blinking would outlast its colour.
Text colourSequence(int colour) {
  const int foreground = colour & 0x0F;
  const int background = (colour >> 4) & 0x07;
  const bool blinking = (colour & 0x80) != 0;
  const int foregroundCode = foreground < 8
                                 ? 30 + kTerminalColour[static_cast<std::size_t>(foreground)]
                                 : 90 + kTerminalColour[static_cast<std::size_t>(foreground - 8)];
  return "\x1b[0;" + Text(blinking ? "5;" : "") + std::to_string(foregroundCode) + ";" +
         std::to_string(40 + kTerminalColour[static_cast<std::size_t>(background)]) + "m";
}

// Applied to text pieces only, so the line ends, form feeds and escape sequences the renderers add
// are not converted.
Text shownText(const Text& cp437, GlyphEncoding encoding) {
  switch (encoding) {
    case GlyphEncoding::kUtf8:
      return utf8FromCp437(cp437);
    case GlyphEncoding::kAscii:
      return asciiFromCp437(cp437);
    case GlyphEncoding::kRawBytes:
      break;
  }
  return printableCp437(cp437);
}

}  // namespace

std::vector<MenuPiece> menuPieces(const Text& menu) {
  const Text morePause = pauseLine(Dialect::kPcb);
  const Text otherPause = pauseLine(Dialect::kDefault);
  PieceCollector pieces;
  const std::string_view all(menu);
  for (std::size_t i = 0; i < all.size();) {
    const std::string_view rest = all.substr(i);
    const char byte = rest[0];
    if (byte == '\r' || byte == '\n') {
      pieces.add(MenuPiece::Kind::kLineEnd);
      // CR LF is one line end, and a CR or LF alone is one too.
      i += (byte == '\r' && rest.size() > 1 && rest[1] == '\n') ? 2u : 1u;
      continue;
    }
    if (byte != '@') {
      pieces.text(byte);
      ++i;
      continue;
    }
    if (startsWithCode(rest, kClearScreenCode)) {
      pieces.add(MenuPiece::Kind::kClearScreen);
      i += std::string_view(kClearScreenCode).size();
    } else if (startsWithCode(rest, morePause) || startsWithCode(rest, otherPause)) {
      pieces.add(MenuPiece::Kind::kPageBreak);
      i += startsWithCode(rest, morePause) ? morePause.size() : otherPause.size();
      // The pause line's own line end belongs to the pause.
      if (i < all.size() && all[i] == '\r') ++i;
      // At most one CR and one LF are taken, so a blank line after the pause still opens the next
      // page.
      if (i < all.size() && all[i] == '\n') ++i;
    } else if (startsWithCode(rest, kPrinterOff)) {
      // No piece is added, so the text on both sides joins: "a@POFF@b" becomes the single text
      // "ab".
      i += kPrinterOff.size();
    } else if (startsWithCode(rest, kNoPause)) {
      i += kNoPause.size();
    } else if (const auto colour = colourCodeAt(rest)) {
      pieces.add(MenuPiece::Kind::kColour, colour->first);
      i += colour->second;
    } else {
      // An '@' that begins no known code is text. Only this one byte is taken, so a code right
      // behind it is still found: "@@X0B" gives the text "@" and then colour 11.
      pieces.text(byte);
      ++i;
    }
  }
  return pieces.take();
}

Text plainPreview(const std::vector<MenuPiece>& pieces, GlyphEncoding encoding) {
  Text out;
  for (const MenuPiece& piece : pieces) {
    switch (piece.kind) {
      case MenuPiece::Kind::kText:
        out += shownText(piece.text, encoding);
        break;
      case MenuPiece::Kind::kLineEnd:
        out += '\n';
        break;
      case MenuPiece::Kind::kPageBreak:
        // The form feed gets a line of its own, without a blank line before it: "a", a page break
        // and "b" give "a\n\f\nb".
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
  // There is at least one page, even for an empty menu, so pages.back() is valid throughout.
  std::vector<Text> pages(1, colours ? colourSequence(kStartColour) : Text());
  for (const MenuPiece& piece : pieces) {
    // Fetched anew for each piece, since the push_back at a page break may move the pages.
    Text& page = pages.back();
    switch (piece.kind) {
      case MenuPiece::Kind::kText:
        page += shownText(piece.text, encoding);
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
        // The new page starts without a colour sequence: the terminal still has the colour the
        // last page ended in.
        pages.push_back({});
        break;
    }
  }
  // Only the last page resets the colours, so that they do not stay on after the preview.
  if (colours) pages.back() += "\x1b[0m";
  return pages;
}

void previewMenu(const Text& menuFile, Text& currentFileName) {
  currentFileName = menuFile;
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
  // Standard input may be a file or pipe while output is a terminal; the pages then follow each
  // other without a stop.
  const bool canWait = standardInputIsTerminal();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    writeStandardOutput(pages[i]);
    if (i + 1 == pages.size()) break;
    // The prompt takes the colours in force and is wiped before the next page.
    writeStandardOutput(canWait ? "-- more: press a key --" : "-- more --");
    if (canWait) {
      // Keys typed before the prompt appeared would otherwise turn the page at once.
      discardTypedKeys();
      waitForOneKey();
    }
    // After a key, the prompt's line is erased and the next page starts on it; without a wait the
    // prompt stays and the page starts below.
    writeStandardOutput(canWait ? "\r\x1b[2K" : "\r\n");
  }
  writeStandardOutput("\r\n");
}

}  // namespace zel
