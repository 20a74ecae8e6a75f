#include "menu/utf8_twin.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "foundation/text/cp437_unicode.h"

namespace zel {
namespace {

constexpr char kEscape = '\x1B';
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }

bool inLowerCase(std::string_view text) {
  bool lower = false;
  for (const char c : text) {
    if (isUpper(c)) return false;
    lower = lower || isLower(c);
  }
  return lower;
}

// The final byte of a control sequence: "@" to "~".
bool endsSequence(char byte) { return byte >= '@' && byte <= '~'; }

// Every glyph of CP437 is in Unicode's first plane: three UTF-8 bytes at most.
constexpr std::size_t kLongestGlyph = 3;

// A byte's form in the twin outside a code: itself where it is plain (the
// printable ASCII bytes and the line ends), else its glyph's UTF-8 bytes.
struct Glyph {
  std::array<char, kLongestGlyph> bytes{};
  unsigned char length = 0;
  bool plain = false;
};
using GlyphTable = std::array<Glyph, 256>;

const GlyphTable& glyphTable() {
  static const GlyphTable table = [] {
    GlyphTable made;
    for (std::size_t byte = 0; byte < made.size(); ++byte) {
      const char c = static_cast<char>(byte);
      Glyph& glyph = made[byte];
      glyph.plain = c == kCarriageReturn || c == kLineFeed || (c >= ' ' && c < '\x7F');
      Text utf8;
      appendUtf8(utf8, glyph.plain ? static_cast<char32_t>(byte)
                                   : cp437Glyph(static_cast<unsigned char>(byte)));
      std::copy(utf8.begin(), utf8.end(), glyph.bytes.begin());
      glyph.length = static_cast<unsigned char>(utf8.size());
    }
    return made;
  }();
  return table;
}

// Whether any of the eight bytes of `word` is below " " or above "~": a line end,
// a code's start or a byte with a glyph of its own.
bool holdsUnprintable(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = kOnes * 0x80;
  const std::uint64_t below = (word - kOnes * ' ') & ~word;
  const std::uint64_t above = (word + kOnes * (0x7F - '~')) | word;
  return ((below | above) & kHighBits) != 0;
}

// The end of the run of plain bytes at `from`, eight at a time where they are
// printable.
const char* plainRunEnd(const char* from, const char* end, const GlyphTable& glyphs) {
  std::uint64_t word = 0;
  while (end - from >= 8) {
    std::memcpy(&word, from, sizeof word);
    if (holdsUnprintable(word)) break;
    from += 8;
  }
  while (from != end && glyphs[static_cast<unsigned char>(*from)].plain) ++from;
  return from;
}

}  // namespace

Text utf8TwinPath(const Text& path, Utf8Twin twin) {
  const std::size_t separator = path.find_last_of("\\/");
  const std::size_t nameStart = separator == Text::npos ? 0 : separator + 1;
  const std::size_t dot = path.find('.', nameStart);
  const std::string_view name = std::string_view(path).substr(nameStart);
  const std::string_view extension =
      dot == Text::npos ? std::string_view() : std::string_view(path).substr(dot + 1);
  const bool lower = extension.empty() ? inLowerCase(name) : inLowerCase(extension);
  Text added = twin == Utf8Twin::kUtf8 ? ".UTF8" : ".UTF8ANS";
  if (lower)
    for (char& c : added)
      if (isUpper(c)) c = static_cast<char>(c - 'A' + 'a');
  return path.substr(0, dot == Text::npos ? path.size() : dot) + added;
}

void Utf8TwinConverter::convert(std::string_view bytes, Text& out) {
  const GlyphTable& glyphs = glyphTable();
  // Room for the longest form of every byte, given back at the end: no byte is
  // appended on its own.
  const std::size_t start = out.size();
  out.resize(start + bytes.size() * kLongestGlyph);
  char* to = out.data() + start;
  const char* from = bytes.data();
  const char* const end = from + bytes.size();
  const auto copy = [&](const char* until) {
    std::memcpy(to, from, static_cast<std::size_t>(until - from));
    to += until - from;
    from = until;
  };
  while (from != end) {
    if (state_ == State::kEscape) {
      state_ = *from == '[' ? State::kSequence : State::kText;
      copy(from + 1);
      continue;
    }
    if (state_ == State::kSequence) {
      // A control sequence's bytes are copied as they are, up to its final byte.
      const char* final = from;
      while (final != end && !endsSequence(*final)) ++final;
      if (final == end) {
        copy(end);
        break;
      }
      state_ = State::kText;
      copy(final + 1);
      continue;
    }
    copy(plainRunEnd(from, end, glyphs));
    if (from == end) break;
    const char byte = *from;
    if (byte == kEscape) {
      state_ = State::kEscape;
      copy(from + 1);
      continue;
    }
    const Glyph& glyph = glyphs[static_cast<unsigned char>(byte)];
    std::memcpy(to, glyph.bytes.data(), kLongestGlyph);
    to += glyph.length;
    ++from;
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
}

}  // namespace zel
