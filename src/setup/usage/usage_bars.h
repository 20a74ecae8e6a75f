// Bars and a line of marks for the numbers of zel-setup stats, drawn with block
// characters in the terminal's encoding: eighths of a block in UTF-8, halves in
// CP437, "#" and a scale of ASCII marks on any other terminal.
#pragma once

#include <span>

#include "console/cp437_glyphs.h"
#include "foundation/text/text.h"

namespace zel {

// A bar for `value` out of `most`, `width` columns at the longest; any value
// above 0 shows at least the narrowest mark. Also the columns it takes.
Text usageBar(long value, long most, int width, GlyphEncoding encoding, int& columns);

// One mark per value, its height from `most`: a blank for 0.
Text usageMarks(std::span<const long> values, long most, GlyphEncoding encoding);

}  // namespace zel
