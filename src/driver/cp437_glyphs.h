// How a CP437 byte looks on a terminal of today: its Unicode glyph in a UTF-8
// locale, or the byte itself on a terminal that takes bytes as they are.
#pragma once

#include "foundation/text.h"

namespace zel {

enum class GlyphEncoding { kRawBytes, kUtf8 };

// The Unicode character of the glyph that a text-mode screen shows for `byte`,
// the glyphs of the control bytes 1-31 and 127 included. Byte 0 shows as a blank.
char32_t cp437Glyph(unsigned char byte);

// Appends the UTF-8 form of `character`.
void appendUtf8(Text& out, char32_t character);

// `text` as plain output shows it: unchanged as raw bytes; in UTF-8 the bytes
// 128-255 become their glyphs and the ASCII bytes stay as they are.
Text plainOutputText(const Text& text, GlyphEncoding encoding);

}  // namespace zel
