/*
 * Scales counts against the largest one and draws them as text. Both functions turn a value into a
 * whole number of steps through one rounding helper, then choose glyphs by encoding: a bar spends
 * its steps along its width, a mark uses them to pick from a scale. Callers pass a `most` no
 * smaller than any value, since nothing here caps a longer bar or a higher mark.
 */
#include "setup/usage/usage_bars.h"

#include <array>

namespace zel {
namespace {

constexpr char32_t kFullBlock = U'\u2588';
// U+2589 to U+258F: seven eighths of a block down to one.
constexpr char32_t kSevenEighths = U'\u2589';
constexpr char kCp437FullBlock = '\xDB';
constexpr char kCp437LeftHalf = '\xDD';
constexpr std::array<char, 4> kCp437Shades = {'\xB0', '\xB1', '\xB2', '\xDB'};  // ░▒▓█
constexpr std::array<char32_t, 8> kEighthMarks = {U'\u2581', U'\u2582', U'\u2583', U'\u2584',
                                                  U'\u2585', U'\u2586', U'\u2587', U'\u2588'};
constexpr std::array<char, 5> kAsciiMarks = {'.', ':', '=', '*', '#'};

// How many of `steps` a value takes out of `most`, rounded to the nearest and at
// least one for a value above 0.
long stepsOf(long value, long most, long steps) {
  if (value <= 0 || most <= 0) return 0;
  // Adding half the divisor before dividing rounds to nearest in integers: 3 of 10 over 16 steps
  // is 106 / 20, so 5.
  const long taken = (value * steps * 2 + most) / (most * 2);
  return taken < 1 ? 1 : taken;
}

}  // namespace

Text usageBar(long value, long most, int width, GlyphEncoding encoding, int& columns) {
  Text bar;
  switch (encoding) {
    case GlyphEncoding::kUtf8: {
      const long eighths = stepsOf(value, most, width * 8L);
      for (long i = 0; i < eighths / 8; ++i) appendUtf8(bar, kFullBlock);
      // The partial blocks run from wide to narrow, so the offset counts down: 5 eighths left
      // gives 7 - 5 = 2, U+258B.
      if (eighths % 8 != 0) appendUtf8(bar, kSevenEighths + static_cast<char32_t>(7 - eighths % 8));
      columns = static_cast<int>((eighths + 7) / 8);
      return bar;
    }
    case GlyphEncoding::kRawBytes: {
      const long halves = stepsOf(value, most, width * 2L);
      bar.append(static_cast<std::size_t>(halves / 2), kCp437FullBlock);
      if (halves % 2 != 0) bar += kCp437LeftHalf;
      columns = static_cast<int>((halves + 1) / 2);
      return bar;
    }
    case GlyphEncoding::kAscii:
      break;
  }
  // One byte is one column here, unlike the UTF-8 blocks of three bytes each.
  bar.append(static_cast<std::size_t>(stepsOf(value, most, width)), '#');
  columns = static_cast<int>(bar.size());
  return bar;
}

Text usageMarks(std::span<const long> values, long most, GlyphEncoding encoding) {
  Text marks;
  for (const long value : values) {
    // Taken first because a value of 0 yields no steps, and the lookups below subtract one to get
    // an index.
    if (value <= 0) {
      marks += ' ';
      continue;
    }
    switch (encoding) {
      case GlyphEncoding::kUtf8:
        appendUtf8(
            marks,
            kEighthMarks[static_cast<std::size_t>(stepsOf(value, most, kEighthMarks.size()) - 1)]);
        break;
      case GlyphEncoding::kRawBytes:
        marks +=
            kCp437Shades[static_cast<std::size_t>(stepsOf(value, most, kCp437Shades.size()) - 1)];
        break;
      case GlyphEncoding::kAscii:
        marks +=
            kAsciiMarks[static_cast<std::size_t>(stepsOf(value, most, kAsciiMarks.size()) - 1)];
        break;
    }
  }
  return marks;
}

}  // namespace zel
