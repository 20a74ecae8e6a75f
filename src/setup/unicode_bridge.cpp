/*
 * Converts text between UTF-8 and CP437 and makes it fit for a terminal. Input goes through
 * decodeUtf8 and then the reverse glyph table; output goes byte by byte through one of three forms
 * that shownCp437 chooses by encoding. shownUtf8 joins the two directions: it reads UTF-8 one
 * character at a time and sends characters through CP437 where the terminal does not take UTF-8.
 * Apart from the glyph table, built once on first use, no state is kept.
 */
#include "setup/unicode_bridge.h"

#include <map>
#include <optional>
#include <vector>

#include "console/cp437_glyphs.h"
#include "host/terminal.h"

namespace zel {
namespace {

constexpr unsigned char kFirstHighByte = 0x80;
constexpr unsigned char kDelete = 0x7F;

// The code points of a valid UTF-8 text, or nothing when it is not one.
std::optional<std::vector<char32_t>> decodeUtf8(const Text& text) {
  std::vector<char32_t> characters;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int continuation = 0;
    char32_t character = 0;
    if (lead < 0x80) {
      character = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      continuation = 1;
      character = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      continuation = 2;
      character = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      continuation = 3;
      character = lead & 0x07u;
    } else {
      return std::nullopt;
    }
    // The last continuation byte must lie inside the text: "\xE2\x94" has size 2 and needs index
    // 2, so it is refused before the loop reads past the end.
    if (i + static_cast<std::size_t>(continuation) >= text.size() && continuation > 0)
      return std::nullopt;
    for (int k = 1; k <= continuation; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0u) != 0x80u) return std::nullopt;
      // Each continuation byte adds six bits: E2 94 80 starts as 0x02, becomes 0x94 and then
      // 0x2500, a horizontal box line.
      character = (character << 6) | (next & 0x3Fu);
    }
    // Overlong forms and surrogates are not UTF-8.
    if ((continuation == 2 &&
         (character < 0x800 || (character >= 0xD800 && character <= 0xDFFF))) ||
        (continuation == 3 && (character < 0x10000 || character > 0x10FFFF)))
      return std::nullopt;
    characters.push_back(character);
    i += 1 + static_cast<std::size_t>(continuation);
  }
  return characters;
}

// The length of the UTF-8 sequence at `at` and its character, or 0 when no valid
// sequence begins there.
std::size_t utf8CharacterAt(const Text& text, std::size_t at, char32_t& character) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  if (lead < 0x80) {
    length = 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xF4) {
    length = lead <= 0xEF ? 3 : 4;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  // The lead byte only gives the length; decodeUtf8 does the checking, and on this slice alone, so
  // bad bytes elsewhere in the text do not matter.
  const std::optional<std::vector<char32_t>> decoded = decodeUtf8(text.substr(at, length));
  if (!decoded || decoded->size() != 1) return 0;
  character = decoded->front();
  return length;
}

// cp437Glyph turned round for the bytes from 0x80 up. emplace keeps the first entry, so if two
// bytes shared a glyph the lower byte would win.
const std::map<char32_t, unsigned char>& highBytesByGlyph() {
  static const std::map<char32_t, unsigned char> table = [] {
    std::map<char32_t, unsigned char> bytes;
    for (unsigned byte = kFirstHighByte; byte <= 0xFF; ++byte)
      bytes.emplace(cp437Glyph(static_cast<unsigned char>(byte)), static_cast<unsigned char>(byte));
    return bytes;
  }();
  return table;
}

}  // namespace

bool isUtf8(const Text& text) { return decodeUtf8(text).has_value(); }

std::optional<Text> cp437FromInput(const Text& input) {
  const std::optional<std::vector<char32_t>> characters = decodeUtf8(input);
  if (!characters) return std::nullopt;
  Text converted;
  for (const char32_t character : *characters) {
    // ASCII is the same in both encodings. Control characters and DEL pass unchanged here; the
    // output functions deal with them.
    if (character < kFirstHighByte) {
      converted += static_cast<char>(character);
      continue;
    }
    const auto found = highBytesByGlyph().find(character);
    // One character without a CP437 byte rejects the whole input, so no text is converted in part.
    if (found == highBytesByGlyph().end()) return std::nullopt;
    converted += static_cast<char>(found->second);
  }
  return converted;
}

Text utf8FromCp437(const Text& text) {
  Text out;
  out.reserve(text.size());
  for (const char byte : text) {
    const auto b = static_cast<unsigned char>(byte);
    // Only printable ASCII is copied as it is. Control bytes, DEL and the high bytes go out as
    // their glyphs, so an escape byte becomes an arrow.
    if (b >= 0x20 && b < kDelete) {
      out += byte;
    } else {
      appendUtf8(out, cp437Glyph(b));
    }
  }
  return out;
}

Text printableCp437(const Text& text) {
  Text out = text;
  for (char& byte : out) {
    const auto b = static_cast<unsigned char>(byte);
    if (b < 0x20 || b == kDelete) byte = '?';
  }
  return out;
}

Text asciiFromCp437(const Text& text) {
  // Control bytes become "?" first, so asciiStandIn sees none of them.
  Text out = printableCp437(text);
  for (char& byte : out) byte = asciiStandIn(static_cast<unsigned char>(byte));
  return out;
}

Text shownUtf8(const Text& utf8, GlyphEncoding encoding) {
  constexpr char32_t kFirstC1 = 0x80, kLastC1 = 0x9F;
  Text out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t character = 0;
    const std::size_t length = utf8CharacterAt(utf8, at, character);
    // The line feed is let through because it ends the lines of a report. Only one byte is
    // consumed here, so after a broken sequence the next byte is examined afresh.
    if (length == 0 || (character < 0x20 && character != '\n') || character == kDelete) {
      // A control byte or no UTF-8 at all: the CP437 byte it is, shown as such.
      out += shownCp437(utf8.substr(at, 1), encoding);
      ++at;
      continue;
    }
    // C1 characters are valid UTF-8 and would pass the next test on a UTF-8 terminal, so they must
    // be caught before it.
    if (character >= kFirstC1 && character <= kLastC1) {
      out += '?';
    } else if (encoding == GlyphEncoding::kUtf8 || character < kFirstHighByte) {
      out += utf8.substr(at, length);
    } else {
      const auto found = highBytesByGlyph().find(character);
      // The character takes a detour through its CP437 byte: an e with acute accent becomes byte
      // 0x82, which a raw terminal gets as it is and an ASCII one as "?".
      out += found == highBytesByGlyph().end()
                 ? Text("?")
                 : shownCp437(Text(1, static_cast<char>(found->second)), encoding);
    }
    at += length;
  }
  return out;
}

Text shownCp437(const Text& text, GlyphEncoding encoding) {
  switch (encoding) {
    case GlyphEncoding::kUtf8:
      return utf8FromCp437(text);
    case GlyphEncoding::kAscii:
      return asciiFromCp437(text);
    case GlyphEncoding::kRawBytes:
      break;
  }
  return printableCp437(text);
}

// Messages, warnings and the reports of the commands that write UTF-8 carry
// names and texts from files: they reach the terminal through its filter.
GlyphEncoding terminalEncoding() { return glyphEncodingFor(localeCharacters()); }

}  // namespace zel
