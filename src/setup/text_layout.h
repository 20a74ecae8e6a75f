// Paragraphs for an 80-column terminal.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "foundation/text/text.h"

namespace zel {

// `text` broken at blanks into lines of at most `width` characters (a longer
// word stays whole on its own line), joined by "\n", without a last line end.
Text wrappedLines(const Text& text, std::size_t width);

// The same, each line indented by `indent` blanks and ended by "\n", in 78
// columns in all.
Text wrappedParagraph(const Text& text, std::size_t indent);

// The words joined by ", ", the last two by `last` (", ", " or ", " and ").
Text joinedWords(const std::vector<Text>& words, std::string_view last = ", ");

// `text` with A-Z as a-z: the words of ZEL.CFG as zel-setup's options take them.
Text lowerCaseWords(Text text);

}  // namespace zel
