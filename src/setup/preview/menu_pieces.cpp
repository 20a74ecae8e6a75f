#include "setup/preview/menu_pieces.h"

#include <string_view>

#include "menu/dialect_table.h"
#include "menu/display_code.h"
#include "menu/sauce_record.h"

namespace zel {
namespace {

// Collects the pieces of one menu, byte by byte, and keeps the attribute in
// force, since pipe and ANSI codes change a part of it at a time.
class PieceCollector {
 public:
  explicit PieceCollector(std::string_view all) : all_(all) {}

  bool done() const { return at_ >= all_.size(); }
  std::string_view rest() const { return all_.substr(at_); }

  // A line end at the cursor, if there is one, taken as one piece.
  bool lineEnd() {
    const std::string_view here = rest();
    if (here[0] != '\r' && here[0] != '\n') return false;
    add(MenuPiece::Kind::kLineEnd);
    at_ += here[0] == '\r' && here.size() > 1 && here[1] == '\n' ? 2u : 1u;
    return true;
  }
  void text() {
    if (pieces_.empty() || pieces_.back().kind != MenuPiece::Kind::kText)
      pieces_.push_back({MenuPiece::Kind::kText, {}, 0});
    pieces_.back().text += all_[at_++];
  }
  void code(const ReadCode& code) {
    at_ += code.length;
    switch (code.kind) {
      case ReadCode::Kind::kColour:
        colour_ = code.colour;
        pieces_.push_back({MenuPiece::Kind::kColour, {}, colour_});
        return;
      case ReadCode::Kind::kClearScreen:
        add(MenuPiece::Kind::kClearScreen);
        return;
      case ReadCode::Kind::kPageBreak:
        // With the pause line's own line end.
        add(MenuPiece::Kind::kPageBreak);
        if (!done() && all_[at_] == '\r') ++at_;
        if (!done() && all_[at_] == '\n') ++at_;
        return;
      case ReadCode::Kind::kDropped:
        return;
    }
  }
  int colour() const { return colour_; }
  std::vector<MenuPiece> take() { return std::move(pieces_); }

 private:
  void add(MenuPiece::Kind kind) { pieces_.push_back({kind, {}, 0}); }

  std::string_view all_;
  std::size_t at_ = 0;
  int colour_ = kStartColour;
  std::vector<MenuPiece> pieces_;
};

}  // namespace

std::vector<MenuPiece> menuPieces(const Text& menu) {
  std::string_view all(menu);
  all = all.substr(0, all.find(kEndOfFile));
  const CodeReader readCode = dialectOfFile(all).readCode;
  PieceCollector pieces(all);
  while (!pieces.done()) {
    if (pieces.lineEnd()) continue;
    if (const auto code = readCode(pieces.rest(), pieces.colour()))
      pieces.code(*code);
    else
      pieces.text();
  }
  return pieces.take();
}

}  // namespace zel
