// How a CP437 byte looks on a terminal of today: its Unicode glyph in a UTF-8
// locale, the byte itself on a terminal that takes CP437 as it is, or an ASCII
// stand-in on any other.
#pragma once

#include "foundation/text/cp437_unicode.h"
#include "foundation/text/text.h"
#include "host/terminal.h"

namespace zel {

enum class GlyphEncoding { kRawBytes, kUtf8, kAscii };

// The encoding for a terminal in a locale of `characters`.
GlyphEncoding glyphEncodingFor(LocaleCharacters characters);

// The ASCII byte that stands in for `byte` where only ASCII shows: a box line
// "-" or "|", a corner or junction "+", a shade or block "#", the bullet "*",
// any other byte above 127 "?". ASCII bytes stand for themselves.
char asciiStandIn(unsigned char byte);

// `text` as plain output shows it: unchanged as raw bytes; in UTF-8 the bytes
// 128-255 become their glyphs, in ASCII their stand-ins; the ASCII bytes stay as
// they are.
Text plainOutputText(const Text& text, GlyphEncoding encoding);

}  // namespace zel
