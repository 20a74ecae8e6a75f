/*
 * Maps CP437 bytes to the Unicode characters of their glyphs, choosing by range between two
 * tables, one single character and plain ASCII. The UTF-8 lookup encodes all 256 results through
 * cp437Glyph and appendUtf8 on its first call, then answers from that static table. The views it
 * returns point into the table, so they stay good for as long as static storage lasts.
 */
#include "foundation/text/cp437_unicode.h"

#include <algorithm>
#include <array>

namespace zel {
namespace {

// Bytes 0-31: the glyphs the screen shows for them where they are not controls.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};

constexpr char32_t kHouse = U'⌂';  // byte 127

// Bytes 128-255.
constexpr std::array<char32_t, 128> kHighGlyphs = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç',     U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä',
    U'Å', U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û',     U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥',
    U'₧', U'ƒ', U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ',     U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼',
    U'¡', U'«', U'»', U'░', U'▒', U'▓', U'│', U'┤',     U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗',
    U'╝', U'╜', U'╛', U'┐', U'└', U'┴', U'┬', U'├',     U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩',
    U'╦', U'╠', U'═', U'╬', U'╧', U'╨', U'╤', U'╥',     U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘',
    U'┌', U'█', U'▄', U'▌', U'▐', U'▀', U'α', U'ß',     U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ',
    U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩', U'≡',     U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈',
    U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0'};

}  // namespace

// 127 has to be tested before the ASCII range, which would otherwise return the DEL control
// character. Byte 225 reads entry 97 of the high table, ß.
char32_t cp437Glyph(unsigned char byte) {
  if (byte < kLowGlyphs.size()) return kLowGlyphs[byte];
  if (byte == 127) return kHouse;
  if (byte < 128) return byte;
  return kHighGlyphs[byte - 128u];
}

std::string_view cp437GlyphUtf8(unsigned char byte) {
  // Each glyph's bytes in a slot of four, the count in the slot's last byte: every
  // glyph is in Unicode's first plane, three bytes at most.
  static const std::array<char, 256 * 4> table = [] {
    std::array<char, 256 * 4> made{};
    for (std::size_t each = 0; each < 256; ++each) {
      Text bytes;
      appendUtf8(bytes, cp437Glyph(static_cast<unsigned char>(each)));
      std::copy(bytes.begin(), bytes.end(), made.begin() + static_cast<long>(4 * each));
      made[4 * each + 3] = static_cast<char>(bytes.size());
    }
    return made;
  }();
  // The view is cut by the stored count, not by a zero byte: ☺ for byte 1 is the three bytes from
  // offset 4, with the count 3 at offset 7.
  const std::size_t slot = 4u * byte;
  return {table.data() + slot, static_cast<std::size_t>(table[slot + 3])};
}

void appendUtf8(Text& out, char32_t character) {
  const auto c = static_cast<unsigned long>(character);
  auto add = [&out](unsigned long byte) { out += static_cast<char>(byte); };
  if (c < 0x80) {
    add(c);
  } else if (c < 0x800) {
    // U+00C7 goes out as C3 87: its top five bits, then its low six.
    add(0xC0 | (c >> 6));
    add(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    add(0xE0 | (c >> 12));
    add(0x80 | ((c >> 6) & 0x3F));
    add(0x80 | (c & 0x3F));
  } else {
    add(0xF0 | (c >> 18));
    add(0x80 | ((c >> 12) & 0x3F));
    add(0x80 | ((c >> 6) & 0x3F));
    add(0x80 | (c & 0x3F));
  }
}

}  // namespace zel
