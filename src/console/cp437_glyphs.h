// How a CP437 byte looks on a terminal of today: its Unicode glyph in a UTF-8
// locale, the byte itself on a terminal that takes CP437 as it is, or an ASCII
// stand-in on any other.
#pragma once

#include "foundation/text.h"
#include "host/terminal.h"

namespace zel {

enum class GlyphEncoding { kRawBytes, kUtf8, kAscii };

// The encoding for a terminal in a locale of `characters`.
GlyphEncoding glyphEncodingFor(LocaleCharacters characters);

// The ASCII byte that stands in for `byte` where only ASCII shows: a box line
// "-" or "|", a corner or junction "+", a shade or block "#", the bullet "*",
// any other byte above 127 "?". ASCII bytes stand for themselves.
char asciiStandIn(unsigned char byte);

// The Unicode character of the glyph that a text-mode screen shows for `byte`,
// the glyphs of the control bytes 1-31 and 127 included. Byte 0 shows as a blank.
char32_t cp437Glyph(unsigned char byte);

// Appends the UTF-8 form of `character`.
void appendUtf8(Text& out, char32_t character);

// `text` as plain output shows it: unchanged as raw bytes; in UTF-8 the bytes
// 128-255 become their glyphs, in ASCII their stand-ins; the ASCII bytes stay as
// they are.
Text plainOutputText(const Text& text, GlyphEncoding encoding);

}  // namespace zel
