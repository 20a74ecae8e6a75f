// CP437 bytes as the Unicode characters of the glyphs a text-mode screen shows for
// them, for terminals, files and pages of today that take UTF-8.
#pragma once

#include <string_view>

#include "foundation/text/text.h"

namespace zel {

// The Unicode character of the glyph that a text-mode screen shows for `byte`,
// the pictographs of the control bytes 1-31 and 127 included. Byte 0 shows as a
// blank.
char32_t cp437Glyph(unsigned char byte);

// The UTF-8 bytes of cp437Glyph(byte), from a table made once.
std::string_view cp437GlyphUtf8(unsigned char byte);

// Appends the UTF-8 form of `character`.
void appendUtf8(Text& out, char32_t character);

}  // namespace zel
