#include "console/cp437_glyphs.h"

#include <array>

namespace zel {
namespace {

// Bytes 0-31: the glyphs the screen shows for them where they are not controls.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};

constexpr char32_t kHouse = U'⌂';  // byte 127

// CP437's shades, lines and blocks lie in 176-223.
constexpr unsigned char kFirstShade = 0xB0;
constexpr unsigned char kLastShade = 0xB2;
constexpr unsigned char kFirstBlock = 0xDB;
constexpr unsigned char kLastBlock = 0xDF;
constexpr unsigned char kFirstLine = 0xB3;
constexpr unsigned char kLastLine = 0xDA;
constexpr unsigned char kBoxDoubleVertical = 0xBA;    // ║
constexpr unsigned char kBoxDoubleHorizontal = 0xCD;  // ═

constexpr bool is(unsigned char byte, char named) {
  return byte == static_cast<unsigned char>(named);
}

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

GlyphEncoding glyphEncodingFor(LocaleCharacters characters) {
  switch (characters) {
    case LocaleCharacters::kUtf8:
      return GlyphEncoding::kUtf8;
    case LocaleCharacters::kCp437:
      return GlyphEncoding::kRawBytes;
    case LocaleCharacters::kOther:
      break;
  }
  return GlyphEncoding::kAscii;
}

char asciiStandIn(unsigned char byte) {
  if (byte < 128) return static_cast<char>(byte);
  if (is(byte, kBoxVertical) || byte == kBoxDoubleVertical) return '|';
  if (is(byte, kBoxHorizontal) || byte == kBoxDoubleHorizontal) return '-';
  if (byte >= kFirstLine && byte <= kLastLine) return '+';
  if ((byte >= kFirstShade && byte <= kLastShade) || (byte >= kFirstBlock && byte <= kLastBlock))
    return '#';
  if (is(byte, kBullet)) return '*';
  return '?';
}

char32_t cp437Glyph(unsigned char byte) {
  if (byte < kLowGlyphs.size()) return kLowGlyphs[byte];
  if (byte == 127) return kHouse;
  if (byte < 128) return byte;
  return kHighGlyphs[byte - 128u];
}

void appendUtf8(Text& out, char32_t character) {
  const auto c = static_cast<unsigned long>(character);
  auto add = [&out](unsigned long byte) { out += static_cast<char>(byte); };
  if (c < 0x80) {
    add(c);
  } else if (c < 0x800) {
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

Text plainOutputText(const Text& text, GlyphEncoding encoding) {
  if (encoding == GlyphEncoding::kRawBytes) return text;
  Text out;
  out.reserve(text.size());
  for (char byte : text) {
    const auto b = static_cast<unsigned char>(byte);
    if (b < 128) {
      out += byte;
    } else if (encoding == GlyphEncoding::kAscii) {
      out += asciiStandIn(b);
    } else {
      appendUtf8(out, cp437Glyph(b));
    }
  }
  return out;
}

}  // namespace zel
