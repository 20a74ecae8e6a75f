#include "setup/preview/menu_pieces.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "bbsinput/dialect.h"
#include "menu/colour_codes.h"
#include "menu/dialect_texts.h"
#include "menu/sauce_record.h"

namespace zel {
namespace {

constexpr std::string_view kPrinterOff = "@POFF@";
constexpr std::string_view kNoPause = "@NOPAUSE@";
constexpr std::string_view kPipePauseOff = "|PO";
constexpr char kEscape = '\x1B';
// Light grey on black: the colours a caller's screen starts in.
constexpr int kStartColour = 0x07;
constexpr int kBlinking = 0x80;

std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsWithCode(std::string_view rest, std::string_view code) {
  if (rest.size() < code.size()) return false;
  for (std::size_t i = 0; i < code.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(rest[i])) != static_cast<unsigned char>(code[i]))
      return false;
  return true;
}

// The colour of "@X0B" (PCB) or "@0B@" (the default dialect) at the start of
// `rest`; both are four characters long.
std::optional<int> attributeCodeAt(std::string_view rest) {
  if (rest.size() >= 4 && (rest[1] == 'X' || rest[1] == 'x')) {
    const auto high = hexDigit(rest[2]), low = hexDigit(rest[3]);
    if (high && low) return *high * 16 + *low;
  }
  if (rest.size() >= 4 && rest[3] == '@') {
    const auto high = hexDigit(rest[1]), low = hexDigit(rest[2]);
    if (high && low) return *high * 16 + *low;
  }
  return std::nullopt;
}

// Collects the pieces of one menu, byte by byte, and keeps the attribute in
// force, since pipe and ANSI codes change a part of it at a time.
class PieceCollector {
 public:
  explicit PieceCollector(std::string_view all) : all_(all) {}

  bool done() const { return at_ >= all_.size(); }
  std::string_view rest() const { return all_.substr(at_); }
  void skip(std::size_t count) { at_ += count; }

  // A line end at the cursor, if there is one, taken as one piece.
  bool lineEnd() {
    const std::string_view here = rest();
    if (here[0] != '\r' && here[0] != '\n') return false;
    add(MenuPiece::Kind::kLineEnd);
    skip(here[0] == '\r' && here.size() > 1 && here[1] == '\n' ? 2 : 1);
    return true;
  }
  void text() {
    if (pieces_.empty() || pieces_.back().kind != MenuPiece::Kind::kText)
      pieces_.push_back({MenuPiece::Kind::kText, {}, 0});
    pieces_.back().text += all_[at_++];
  }
  void add(MenuPiece::Kind kind) { pieces_.push_back({kind, {}, 0}); }
  // A page break, with the pause line's own line end.
  void pageBreak(std::size_t codeLength) {
    add(MenuPiece::Kind::kPageBreak);
    skip(codeLength);
    if (!done() && all_[at_] == '\r') ++at_;
    if (!done() && all_[at_] == '\n') ++at_;
  }
  int colour() const { return colour_; }
  void colour(int colour) {
    colour_ = colour;
    pieces_.push_back({MenuPiece::Kind::kColour, {}, colour});
  }
  std::vector<MenuPiece> take() { return std::move(pieces_); }

 private:
  std::string_view all_;
  std::size_t at_ = 0;
  int colour_ = kStartColour;
  std::vector<MenuPiece> pieces_;
};

void atCode(PieceCollector& pieces) {
  const std::string_view rest = pieces.rest();
  const Text more = pauseLine(Dialect::kPcb), pause = pauseLine(Dialect::kDefault);
  if (startsWithCode(rest, kClearScreenCode)) {
    pieces.add(MenuPiece::Kind::kClearScreen);
    pieces.skip(std::string_view(kClearScreenCode).size());
  } else if (startsWithCode(rest, more)) {
    pieces.pageBreak(more.size());
  } else if (startsWithCode(rest, pause)) {
    pieces.pageBreak(pause.size());
  } else if (startsWithCode(rest, kPrinterOff)) {
    pieces.skip(kPrinterOff.size());
  } else if (startsWithCode(rest, kNoPause)) {
    pieces.skip(kNoPause.size());
  } else if (const auto colour = attributeCodeAt(rest)) {
    pieces.colour(*colour);
    pieces.skip(4);
  } else {
    pieces.text();
  }
}

// "|00" to "|15" set the foreground, "|16" to "|23" the background.
void pipeCode(PieceCollector& pieces) {
  const std::string_view rest = pieces.rest();
  const Text clear = fileStart(Dialect::kPipe), pause = pauseLine(Dialect::kPipe);
  if (startsWithCode(rest, clear)) {
    pieces.add(MenuPiece::Kind::kClearScreen);
    pieces.skip(clear.size());
  } else if (startsWithCode(rest, pause)) {
    pieces.pageBreak(pause.size());
  } else if (startsWithCode(rest, kPipePauseOff)) {
    pieces.skip(kPipePauseOff.size());
  } else if (rest.size() >= 3 && isDigit(rest[1]) && isDigit(rest[2]) &&
             (rest[1] - '0') * 10 + (rest[2] - '0') < 24) {
    const int number = (rest[1] - '0') * 10 + (rest[2] - '0');
    pieces.colour(number < 16 ? (pieces.colour() & ~0x0F) | number
                              : (pieces.colour() & ~0x70) | (number - 16) << 4);
    pieces.skip(3);
  } else {
    pieces.text();
  }
}

// The attribute after the parameters of an SGR sequence ("0;1;36;40").
int afterSelectGraphic(int colour, std::string_view parameters) {
  for (;;) {
    const std::size_t end = std::min(parameters.find(';'), parameters.size());
    int value = 0;
    for (const char c : parameters.substr(0, end)) value = value * 10 + (c - '0');
    if (value == 0) colour = kStartColour;
    if (value == 1) colour |= 0x08;
    if (value == 22) colour &= ~0x08;
    if (value == 5) colour |= kBlinking;
    if (value == 25) colour &= ~kBlinking;
    if (value >= 30 && value <= 37) colour = (colour & ~0x07) | ansiColourNumber(value - 30);
    if (value >= 40 && value <= 47) colour = (colour & ~0x70) | ansiColourNumber(value - 40) << 4;
    if (end == parameters.size()) return colour;
    parameters.remove_prefix(end + 1);
  }
}

// ESC "[", digits and ";", then the final byte. A colour change or "2J" shows;
// any other sequence (cursor moves of the file's own start) is dropped.
void ansiSequence(PieceCollector& pieces) {
  const std::string_view rest = pieces.rest();
  if (rest.size() < 2 || rest[1] != '[') {
    pieces.skip(1);
    return;
  }
  std::size_t end = 2;
  while (end < rest.size() && (isDigit(rest[end]) || rest[end] == ';')) ++end;
  if (end == rest.size()) {
    pieces.skip(end);
    return;
  }
  const std::string_view parameters = rest.substr(2, end - 2);
  if (rest[end] == 'm') pieces.colour(afterSelectGraphic(pieces.colour(), parameters));
  if (rest[end] == 'J' && parameters == "2") pieces.add(MenuPiece::Kind::kClearScreen);
  pieces.skip(end + 1);
}

}  // namespace

std::vector<MenuPiece> menuPieces(const Text& menu) {
  std::string_view all(menu);
  all = all.substr(0, all.find(kEndOfFile));
  const bool pipe = startsWithCode(all, fileStart(Dialect::kPipe));
  const bool ansi = !all.empty() && all[0] == kEscape;
  PieceCollector pieces(all);
  while (!pieces.done()) {
    if (pieces.lineEnd()) continue;
    const char byte = pieces.rest()[0];
    if (pipe && byte == '|') {
      pipeCode(pieces);
    } else if (ansi && byte == kEscape) {
      ansiSequence(pieces);
    } else if (!pipe && !ansi && byte == '@') {
      atCode(pieces);
    } else {
      pieces.text();
    }
  }
  return pieces.take();
}

}  // namespace zel
