/*
 * Turns CP437 bytes into what a given terminal can show, for whole texts or single bytes. The
 * locale's characters pick the encoding; raw bytes then pass through unchanged, while the other
 * two encodings convert only bytes from 128 up.
 */
#include "console/cp437_glyphs.h"

namespace zel {
namespace {

// CP437's shades, lines and blocks lie in 176-223.
constexpr unsigned char kFirstShade = 0xB0;
constexpr unsigned char kLastShade = 0xB2;
constexpr unsigned char kFirstBlock = 0xDB;
constexpr unsigned char kLastBlock = 0xDF;
constexpr unsigned char kFirstLine = 0xB3;
constexpr unsigned char kLastLine = 0xDA;
constexpr unsigned char kBoxDoubleVertical = 0xBA;    // ║
constexpr unsigned char kBoxDoubleHorizontal = 0xCD;  // ═

// A plain char above 127 may be negative and would then never equal an unsigned byte, hence the
// cast.
constexpr bool is(unsigned char byte, char named) {
  return byte == static_cast<unsigned char>(named);
}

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
  // The straight lines lie inside the range 0xB3 to 0xDA, so they must be tested before it, or
  // 0xC4 would come out as "+".
  if (is(byte, kBoxVertical) || byte == kBoxDoubleVertical) return '|';
  if (is(byte, kBoxHorizontal) || byte == kBoxDoubleHorizontal) return '-';
  if (byte >= kFirstLine && byte <= kLastLine) return '+';
  if ((byte >= kFirstShade && byte <= kLastShade) || (byte >= kFirstBlock && byte <= kLastBlock))
    return '#';
  if (is(byte, kBullet)) return '*';
  return '?';
}

Text plainOutputText(const Text& text, GlyphEncoding encoding) {
  if (encoding == GlyphEncoding::kRawBytes) return text;
  Text out;
  out.reserve(text.size());
  for (char byte : text) {
    const auto b = static_cast<unsigned char>(byte);
    // Control bytes pass through here too, unlike in the terminal renderer's cells.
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
