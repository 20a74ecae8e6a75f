#include "menu/utf8_twin.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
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

// Every glyph of CP437 is in Unicode's first plane: three UTF-8 bytes at most,
// copied as four so that each is one store.
constexpr std::size_t kLongestGlyph = 3;
constexpr std::size_t kGlyphCopy = 4;

// A byte's form in the twin outside a code: itself where it is plain (the
// printable ASCII bytes and the line ends), else its glyph's UTF-8 bytes.
struct Glyph {
  std::array<char, kGlyphCopy> bytes{};
  unsigned char length = 0;
};
using GlyphTable = std::array<Glyph, 256>;

const GlyphTable& glyphTable() {
  static const GlyphTable table = [] {
    GlyphTable made;
    for (std::size_t byte = 0; byte < made.size(); ++byte) {
      const char c = static_cast<char>(byte);
      const bool plain = c == kCarriageReturn || c == kLineFeed || (c >= ' ' && c < '\x7F');
      Text utf8;
      appendUtf8(
          utf8, plain ? static_cast<char32_t>(byte) : cp437Glyph(static_cast<unsigned char>(byte)));
      std::copy(utf8.begin(), utf8.end(), made[byte].bytes.begin());
      made[byte].length = static_cast<unsigned char>(utf8.size());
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

// How many of the eight bytes of `word` (in their order in memory) a control
// sequence takes up to and with its final byte ("@" to "~"); 0 where none is.
std::size_t sequenceBytesIn(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = kOnes * 0x80;
  const std::uint64_t low = word & ~kHighBits;  // no sum below carries into the next byte
  const std::uint64_t finals = (low + kOnes * 0x40) & ~(low + kOnes) & ~word & kHighBits;
  if (finals == 0) return 0;
  const int bit = std::endian::native == std::endian::little ? std::countr_zero(finals)
                                                             : std::countl_zero(finals);
  return static_cast<std::size_t>(bit / 8 + 1);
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
  // Room for the longest form of every byte and the last glyph's fourth byte,
  // given back at the end: no byte is appended on its own.
  const std::size_t start = out.size();
  out.resize(start + bytes.size() * kLongestGlyph + (kGlyphCopy - kLongestGlyph));
  char* to = out.data() + start;
  const char* from = bytes.data();
  const char* const end = from + bytes.size();
  // Held here, not in the member, which the bytes' stores could otherwise change.
  State state = state_;
  while (from != end) {
    if (state == State::kEscape) {
      state = *from == '[' ? State::kSequence : State::kText;
      *to++ = *from++;
      continue;
    }
    if (state == State::kSequence) {
      // A control sequence's bytes are copied as they are, up to its final byte:
      // eight at a time, then as many as it has left among them.
      if (end - from >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, from, sizeof word);
        std::memcpy(to, from, sizeof word);
        const std::size_t taken = sequenceBytesIn(word);
        if (taken != 0) state = State::kText;
        const std::size_t copied = taken == 0 ? sizeof word : taken;
        to += copied;
        from += copied;
        continue;
      }
      while (from != end) {
        const char byte = *from++;
        *to++ = byte;
        if (endsSequence(byte)) {
          state = State::kText;
          break;
        }
      }
      continue;
    }
    // Eight printable bytes are copied at once; any other eight one by one, each
    // as its glyph, up to a code's start.
    std::uint64_t word = 0;
    if (end - from >= 8) {
      std::memcpy(&word, from, sizeof word);
      if (!holdsUnprintable(word)) {
        std::memcpy(to, from, sizeof word);
        to += sizeof word;
        from += sizeof word;
        continue;
      }
    }
    const char* const stop = from + std::min<std::ptrdiff_t>(end - from, 8);
    while (from != stop && *from != kEscape) {
      const Glyph& glyph = glyphs[static_cast<unsigned char>(*from++)];
      std::memcpy(to, glyph.bytes.data(), kGlyphCopy);
      to += glyph.length;
    }
    if (from == stop) continue;
    *to++ = *from++;
    state = State::kEscape;
    // Most codes are control sequences: "[" is taken at once.
    if (from != end && *from == '[') {
      *to++ = *from++;
      state = State::kSequence;
    }
  }
  state_ = state;
  out.resize(static_cast<std::size_t>(to - out.data()));
}

}  // namespace zel
