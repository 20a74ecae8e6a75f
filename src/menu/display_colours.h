// A display text (a title line, a configured code) read for its colours, for a
// page that shows it as a board would: "@X0B", "@0B@", pipe codes ("|11" for a
// foreground, "|16" to "|23" for a background) and ANSI colour sequences set
// colours; the "@" dialects' word codes ("@POFF@", "@CLS@"), "|PO" and other ANSI
// sequences are no text; the rest is.
#pragma once

#include <optional>
#include <vector>

#include "foundation/text/text.h"

namespace zel {

struct ColouredText {
  Text text;  // CP437
  int foreground = 7;
};

// The text of `line` in pieces of one foreground each, starting in `foreground`.
std::vector<ColouredText> colouredPieces(const Text& line, int foreground);

// The foreground the last colour code of `code` sets, if it sets one.
std::optional<int> foregroundOf(const Text& code);

}  // namespace zel
