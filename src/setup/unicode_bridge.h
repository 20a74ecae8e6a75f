// Between the sysop's UTF-8 world and ZEL's CP437 texts: descriptions typed in a
// UTF-8 terminal or doors list come in as CP437, and listings go out as UTF-8.
#pragma once

#include <optional>

#include "console/cp437_glyphs.h"
#include "foundation/text/text.h"

namespace zel {

// Whether `text` is valid UTF-8 (plain ASCII is).
bool isUtf8(const Text& text);

// `input`, UTF-8 as this system's terminals and editors write it, in CP437.
// Nothing when it is not valid UTF-8 or holds a character that CP437 has no
// glyph for.
std::optional<Text> cp437FromInput(const Text& input);

// Every byte as the UTF-8 form of its CP437 glyph, control bytes included (a
// caller's name with an escape byte in it shows as a glyph, never as a code);
// byte 0 becomes a blank.
Text utf8FromCp437(const Text& text);

// The same for a terminal that takes bytes as they are: the printable bytes
// unchanged, control bytes as "?".
Text printableCp437(const Text& text);

// The same for a terminal that shows neither UTF-8 nor CP437: box lines, corners
// and the bullet as their ASCII stand-ins ("-", "|", "+", "*"), other bytes
// above 127 and control bytes as "?".
Text asciiFromCp437(const Text& text);

// One of the three above, by the encoding of the terminal. The one filter that
// every text from a file passes on its way to a terminal.
Text shownCp437(const Text& text, GlyphEncoding encoding);

// One of zel-setup's own UTF-8 texts, with names and texts from files in it, as
// the terminal shows it: each character that CP437 has as its byte through
// shownCp437 (in UTF-8 the character itself), anything else as "?"; a control
// character (C0 but the line feed that ends a line, DEL, C1) never reaches the
// terminal as one, and a byte that is no UTF-8 is taken for the CP437 byte it is.
Text shownUtf8(const Text& utf8, GlyphEncoding encoding);

// The form of the terminal's characters, for what zel-setup shows there.
GlyphEncoding terminalEncoding();

}  // namespace zel
